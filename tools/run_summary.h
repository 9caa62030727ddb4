#pragma once
// What a finished run amounts to, for tests and tools: frames played, the
// level position and number, the current game state and the game counters.
// With the autoplay bot: the levels it saw end and the resident memory in KiB
// at each of those ends (empty where the system does not report it).
// Values of systems that do not exist in the run are null.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace korvo::game {

nlohmann::json RunSummary();
/// Writes the summary as one JSON object; false with the reason.
bool WriteRunSummary(const std::string& path, std::string& error);

}  // namespace korvo::game
