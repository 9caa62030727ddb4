#pragma once
// The game's level list until the authored levels arrive: twelve recipes
// that grow from four kinds of six objects to ten kinds of fifteen.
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

}  // namespace korvo::content
