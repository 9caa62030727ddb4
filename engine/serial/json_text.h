#pragma once
// The JSON format's text written straight from the values: byte for byte the
// indented text of the typed document (see serializer.h), without building
// the document first, which cost most of a save's serialisation.
#include <cstdint>
#include <vector>

#include "engine/serial/serial_value.h"

namespace korvo {

/// Appends the dictionary's text to out. False, with out as it was, when a
/// string is not valid UTF-8: the document's writer replaces such bytes, and
/// the caller takes that path instead.
bool AppendJsonText(const SerialDictionary& values, std::vector<uint8_t>& out);

}  // namespace korvo
