// The save backup as the save system reads it from the key-value store:
// Base64 text of a save file in either format. Text that is not canonical
// Base64 is refused; what decodes goes through the save reader.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/serial/base64.h"
#include "fuzz/support/serial_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<uint8_t>> bytes = korvo::Base64Decode(text);
  if (!bytes) return 0;
  // One text per byte string: anything else the decoder took is a second spelling.
  if (korvo::Base64Encode(*bytes) != text) __builtin_trap();
  korvo::fuzz::CheckSerialRoundTrip(*bytes, korvo::SerialFormat::Json);
  korvo::fuzz::CheckSerialRoundTrip(*bytes, korvo::SerialFormat::Binary);
  return 0;
}
