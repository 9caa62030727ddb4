#pragma once
// The game's level lists: the authored files of content/levels, and twelve
// built-in starter recipes (four kinds of six to ten kinds of fifteen) that
// play when the files cannot be read.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/korvo/match_level.h"

namespace korvo::game {
class AllLevels;
}

namespace korvo::content {

std::vector<LevelRecipe> StarterLevelRecipes();
/// The recipes made into levels (each builds its template now).
std::shared_ptr<game::AllLevels> MakeStarterLevels();
/// The levels of a folder (content/level_files.h); each error is logged, a
/// bad position plays a built-in level, and a folder that cannot be played
/// as a whole gives the starter levels.
std::shared_ptr<game::AllLevels> MakeAuthoredLevels(const std::filesystem::path& folder);
/// How many levels a run on the folder plays (the starter levels' count when it cannot be played).
size_t PlayableLevelCount(const std::filesystem::path& folder);

}  // namespace korvo::content
