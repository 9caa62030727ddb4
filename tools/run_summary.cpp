/*
 * Gathers the run's counters from the systems and the autoplay bot into one JSON object, and
 * writes it to a file on request. RunSummary looks up each source anew and fills in only what it
 * finds. WriteRunSummary calls it once the file is open, so a path that cannot be opened fails
 * before anything is gathered.
 */
#include "tools/run_summary.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/world/time.h"
#include "engine/world/world.h"
#include "game/core/class_registry.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_system.h"
#include "game/match/star_system.h"
#include "tools/autoplay/autoplay_bot.h"

namespace korvo::game {

nlohmann::json RunSummary() {
  // Each key is set up front, so a reader finds the same set of keys whichever systems exist.
  nlohmann::json summary = {{"frames", Time::FrameCount()},
                            {"currentLevelNumber", nullptr},
                            {"highestLevelNumber", nullptr},
                            {"state", nullptr},
                            {"gamesStarted", nullptr},
                            {"gamesWon", nullptr},
                            {"gamesFailed", nullptr},
                            {"gameEndInfo", nullptr},
                            {"stars", nullptr},
                            {"autoplay", nullptr}};
  if (LevelSystem* levels = Korvo::FindSystem<LevelSystem>()) {
    summary["currentLevelNumber"] = levels->CurrentLevelNumber();
    summary["highestLevelNumber"] = levels->HighestLevelNumber();
  }
  if (GameStateSystem* states = Korvo::FindSystem<GameStateSystem>()) {
    // Dereferencing inside typeid asks for the object's dynamic type, so the name is that of the
    // concrete state and not of the base; without a current state the null stays.
    if (BaseGameState* state = states->CurrentGameState())
      summary["state"] = ClassRegistry::Of(typeid(*state)).shortName;
    summary["gamesStarted"] = states->GamesStarted();
    summary["gamesWon"] = states->GamesWon();
    summary["gamesFailed"] = states->GamesFailed();
    if (states->GameEndData && states->GameEndData->InfoText)
      summary["gameEndInfo"] = *states->GameEndData->InfoText;
  }
  if (StarSystem* stars = Korvo::FindSystem<StarSystem>()) summary["stars"] = stars->StarCount();
  World* world = World::CurrentOrNull();
  // The lookup needs a world; without one the bot counts as absent and the key stays null.
  if (AutoplayBot* bot = world ? world->FindModule<AutoplayBot>() : nullptr)
    summary["autoplay"] = {{"levelsEnded", bot->LevelsEnded()},
                           {"residentKb", bot->ResidentKbAtLevelEnds()},
                           {"timeLeft", bot->TimeLeftAtLevelEnds()}};
  return summary;
}

bool WriteRunSummary(const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    error = "the summary file '" + path + "' cannot be written: " + std::strerror(errno);
    return false;
  }
  out << RunSummary().dump(2) << '\n';
  // The stream buffers its output, so a full disk may show only when the buffer is written.
  // Flushing here brings such an error out before the check below; left to the destructor, it
  // would go unreported.
  out.flush();
  if (!out) {
    error = "the summary file '" + path + "' could not be written completely";
    return false;
  }
  return true;
}

}  // namespace korvo::game
