// The save file reader in the binary format: any bytes are refused or read, never crash.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/serial_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvo::fuzz::CheckSerialRoundTrip({data, size}, korvo::SerialFormat::Binary);
  return 0;
}
