// The player-script reader takes any bytes: it either parses them or names
// the file and line of the first bad one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/player/player_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvo::ParsedScript script = korvo::ParsePlayerScript(text, "fuzz.script");
  if (!script.error.empty() && !script.commands.empty()) std::abort();  // an error keeps no commands
  if (script.error.empty() == false && script.error.rfind("fuzz.script:", 0) != 0) std::abort();
  return 0;
}
