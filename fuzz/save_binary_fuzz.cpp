// The save file reader in the binary format: any bytes are refused or read, never crash.
#include <cstddef>
#include <cstdint>

#include "engine/serial/serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const korvo::SerialReadResult result = korvo::Deserialize({data, size}, korvo::SerialFormat::Binary);
  if (result.ok) {
    const auto again = korvo::Deserialize(korvo::Serialize(result.values, korvo::SerialFormat::Binary),
                                          korvo::SerialFormat::Binary);
    if (!again.ok || !(again.values == result.values)) __builtin_trap();
  }
  return 0;
}
