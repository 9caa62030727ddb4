#pragma once
// Levels as data: one JSON file per level in content/levels, read in file-name
// order (level-00.json is position 0). A file reads
//
//   { "id": "7", "controller": "DefaultLevelController", "duration": 150, "seed": 7,
//     "items": [ { "kind": "GreenCube", "count": 9, "goal": true, "priority": 2 }, ... ] }
//
// "controller" (DefaultLevelController or CustomLevelController), "duration"
// (120), "seed" (the position + 1), "goal" (true) and "priority" (0) may be
// left out. Every mistake is reported with the file and the field:
// "content/levels/level-07.json: items[2].count: expected a positive multiple of 3".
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

struct LevelFolder {
  std::vector<LevelRecipe> recipes;  // the good files, in playing order
  std::vector<std::string> errors;   // one line per bad file (or a bad folder)
};

/// Every level-*.json of the folder, in file-name order; ids must be unique.
LevelFolder ReadLevelFolder(const std::filesystem::path& folder);

/// content/levels of the source tree.
std::filesystem::path DefaultLevelFolder();

}  // namespace korvo::content
