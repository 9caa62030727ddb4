#pragma once
// Shared by the save-data fuzz targets: bytes the serializer accepts must
// write and read back to the same values, in the same format.
#include <cstdint>
#include <span>

#include "engine/serial/serializer.h"

namespace korvo::fuzz {

inline void CheckSerialRoundTrip(std::span<const uint8_t> bytes, SerialFormat format) {
  const SerialReadResult result = Deserialize(bytes, format);
  if (!result.ok) {
    if (result.error.empty()) __builtin_trap();  // a refusal gives its reason
    return;
  }
  const SerialReadResult again = Deserialize(Serialize(result.values, format), format);
  if (!again.ok || !(again.values == result.values)) __builtin_trap();
}

}  // namespace korvo::fuzz
