#pragma once
// Levels as data: one JSON file per level, level-NN.json at position NN
// (level-00.json is position 0). A file reads
//
//   { "id": "7", "controller": "DefaultLevelController", "duration": 150, "seed": 7,
//     "items": [ { "kind": "GreenCube", "count": 9, "goal": true, "priority": 2 }, ... ] }
//
// "controller" (DefaultLevelController or CustomLevelController), "duration"
// (120), "seed" (the position + 1), "goal" (true) and "priority" (0) may be
// left out. Every mistake is reported with the file and the field:
// "content/levels/level-07.json: items[2].count: expected a positive multiple of 3".
//
// The game and --validate-levels read a folder by the same rules: a level
// needs a goal item and a clock long enough for its goal picks at the fastest
// tap rate; a missing or bad position is reported and filled with the
// built-in level of that position, so later levels keep their positions; a
// folder of fewer than kFewestLevels positions is refused as a whole (the
// game then plays its built-in levels).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/korvo/match_level.h"

namespace korvo::content {

struct LevelFile {
  LevelRecipe recipe;
  /// Empty when the file is good.
  std::string error;
};

/// Reads one level; `fileName` names it in errors, `position` gives the default seed.
LevelFile ParseLevelFile(std::string_view text, const std::string& fileName, int position = 0);

/// The level system loops back to position 10: a folder needs eleven positions at least.
inline constexpr size_t kFewestLevels = 11;
/// The fastest a player taps: a level's clock must allow this long for each goal pick.
inline constexpr double kFastestSecondsPerPick = 0.25;
/// Positions run from 0 to this at most.
inline constexpr int kMostLevelPosition = 9999;

struct LevelFolder {
  std::vector<LevelRecipe> recipes;  // one per position, missing or bad ones filled with built-in levels
  std::vector<std::string> errors;   // one line per bad file, missing position or bad folder
  std::vector<int> filledPositions;  // positions that hold a built-in level
  /// False when the folder cannot be played as a whole (the game plays its built-in levels instead).
  bool usable = false;
};

/// Every level-NN.json of the folder at its position; ids must be unique.
LevelFolder ReadLevelFolder(const std::filesystem::path& folder);

/// The shipped levels: "levels" (or "share/korvo/levels") beside the executable or up to three folders
/// above it, as the build tree and an install prefix lay them out; "levels" beside it when none is found.
std::filesystem::path DefaultLevelFolder();

}  // namespace korvo::content
