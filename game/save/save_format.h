#pragma once
// The two formats of the save file; the app settings choose one.
#include "engine/serial/serializer.h"

namespace korvo::game {

enum class SaveFormat { Binary = 0, JSON = 1 };

inline SerialFormat ToSerialFormat(SaveFormat format) {
  return format == SaveFormat::Binary ? SerialFormat::Binary : SerialFormat::Json;
}

}  // namespace korvo::game
