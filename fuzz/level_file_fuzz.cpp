// Level files: any bytes give a level or an error that names a field, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/korvo/level_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvo::content::LevelFile file = korvo::content::ParseLevelFile(text, "fuzz.json");
  if (file.error.empty() && file.recipe.items.empty()) __builtin_trap();  // a good level has items
  return 0;
}
