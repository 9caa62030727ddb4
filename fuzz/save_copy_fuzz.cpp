// A stored save copy (the file or the backup): any bytes are refused with a
// reason or read; a copy that reads is sealed again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/save/save_copy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (korvo::SerialFormat format : {korvo::SerialFormat::Json, korvo::SerialFormat::Binary}) {
    const korvo::game::CheckedSaveCopy copy = korvo::game::CheckSaveCopy({data, size}, format);
    if (!copy.valid) {
      if (copy.reason.empty()) std::abort();
      continue;
    }
    if (copy.generation == INT32_MAX) continue;
    const std::vector<uint8_t> sealed = korvo::game::SealSaveCopy(copy.values, copy.generation + 1, format);
    const korvo::game::CheckedSaveCopy again = korvo::game::CheckSaveCopy(sealed, format);
    if (!again.valid || again.values != copy.values || again.generation != copy.generation + 1) std::abort();
  }
  return 0;
}
