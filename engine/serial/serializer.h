#pragma once
// The object serializer: a SerialDictionary to bytes and back, in a JSON or a
// binary format. Both formats hold the same typed document (see
// docs/save.md): every entry is a key and a value that names its own type,
// so values read back with their type and a wrong type is an error.
//
// The binary format is CBOR of that document; the JSON format is the same
// document as indented UTF-8 text. Neither carries a mark of its format: the
// caller says which one it expects.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/serial_value.h"

namespace korvo {

enum class SerialFormat : uint8_t { Binary = 0, Json = 1 };

/// Inputs larger than this are refused unread (bytes).
inline constexpr size_t kSerialMaxInputBytes = 16u << 20;
/// Lists and records nest at most this deep.
inline constexpr int kSerialMaxDepth = 32;

struct SerialReadResult {
  bool ok = false;
  SerialDictionary values;
  /// Why the bytes were refused (empty when ok).
  std::string error;
};

/// The bytes of the dictionary in the format.
std::vector<uint8_t> Serialize(const SerialDictionary& values, SerialFormat format);
/// Appends the bytes to out (reusing its capacity).
void SerializeInto(const SerialDictionary& values, SerialFormat format, std::vector<uint8_t>& out);
/// Reads bytes written by Serialize in the same format; never throws.
SerialReadResult Deserialize(std::span<const uint8_t> bytes, SerialFormat format);

}  // namespace korvo
