/*
 * Produces the lists of playable levels, from built-in recipes or from a folder of level files.
 * Both routes end in MakeLevels, which turns each recipe into one level asset, in list order.
 * MakeAuthoredLevels and PlayableLevelCount make the same choice between folder and starter
 * recipes, so the count fits the list as long as the folder does not change between the two calls.
 */
#include "content/korvo/level_recipes.h"

#include <algorithm>
#include <string>

#include "content/items/item_kind.h"
#include "content/korvo/level_files.h"
#include "engine/core/log.h"
#include "game/flow/all_levels.h"
#include "game/flow/level_data.h"

namespace korvo::content {
namespace {

struct Step {
  int kinds;
  // A multiple of 3 in every step, so that a kind can be merged away completely.
  int each;
  int goalKinds;
};

// Position 0 is only reached on purpose; a new player starts at position 1.
constexpr Step kSteps[] = {{3, 3, 3}, {4, 6, 2}, {4, 6, 2},  {5, 6, 3},  {5, 9, 3},   {6, 9, 3},
                           {7, 9, 3}, {8, 9, 4}, {8, 12, 4}, {9, 12, 4}, {10, 12, 4}, {10, 15, 5}};

}  // namespace

std::vector<LevelRecipe> StarterLevelRecipes() {
  // At least 1, because the kind formula below takes a remainder by this number.
  const int kindCount = std::max(1, static_cast<int>(ItemKindCount()));
  std::vector<LevelRecipe> recipes;
  int position = 0;
  for (const Step& step : kSteps) {
    LevelRecipe recipe;
    recipe.id = std::to_string(position);
    recipe.seed = 7919u * static_cast<uint32_t>(position + 1);
    const int objects = step.kinds * step.each;
    // Position 0 has 3 * 3 = 9 objects and gets 73.5 seconds; position 11 has 150 and gets 285.
    recipe.duration = 60.0f + 1.5f * static_cast<float>(objects);
    for (int k = 0; k < step.kinds; ++k) {
      ItemCount entry;
      // Kinds count from 1 and wrap at the end: with 15 kinds, position 4 takes 13, 14, 15, 1 and
      // 2.
      entry.kind = (position * 3 + k) % kindCount + 1;  // a different mix for every level
      entry.count = step.each;
      entry.setGoal = k < step.goalKinds;
      // Three goal kinds get priorities 3, 2, 1; the kinds after them get 0 and below.
      entry.goalPriority = step.goalKinds - k;
      recipe.items.push_back(entry);
    }
    recipes.push_back(std::move(recipe));
    ++position;
  }
  return recipes;
}

namespace {
std::shared_ptr<game::AllLevels> MakeLevels(const std::vector<LevelRecipe>& recipes) {
  auto levels = std::make_shared<game::AllLevels>();
  for (const LevelRecipe& recipe : recipes) levels->Levels.push_back(MakeMatchLevel(recipe));
  return levels;
}
}  // namespace

std::shared_ptr<game::AllLevels> MakeStarterLevels() { return MakeLevels(StarterLevelRecipes()); }

std::shared_ptr<game::AllLevels> MakeAuthoredLevels(const std::filesystem::path& folder) {
  const LevelFolder read = ReadLevelFolder(folder);
  for (const std::string& error : read.errors) Log::Error("{}", error);
  if (!read.usable) {
    Log::Error("Levels: '{}' cannot be played; playing the built-in levels instead", folder.string());
    return MakeStarterLevels();
  }
  return MakeLevels(read.recipes);
}

size_t PlayableLevelCount(const std::filesystem::path& folder) {
  const LevelFolder read = ReadLevelFolder(folder);
  return read.usable ? read.recipes.size() : StarterLevelRecipes().size();
}

}  // namespace korvo::content
