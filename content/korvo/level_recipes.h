#pragma once
// The game's level lists: the authored files of content/levels, and twelve
// built-in starter recipes (four kinds of six to ten kinds of fifteen) that
// play when the files cannot be read.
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
/// The authored levels of content/levels; with a bad file each error is
/// logged, and with fewer than eleven good files the starter levels play.
std::shared_ptr<game::AllLevels> MakeAuthoredLevels();

}  // namespace korvo::content
