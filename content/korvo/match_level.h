#pragma once
// Match levels from their recipes: which item kinds, how many of each, which
// count for the goals and in what order, and the clock. A recipe becomes a
// LevelData whose template holds the bowl, the heap (dropped on a seeded
// grid, so every run of a level starts alike), the tray and the camera rig
// with the input handler:
//
//   Level <id>            MatchObjectSpawner (the root, copied by the level spawner)
//   ├─ Bowl               static colliders, drawn dish
//   ├─ Heap               the match objects, falling into the bowl once live
//   ├─ Tray               SlotsHandler + trigger, 7 Slots, box and burst templates
//   └─ CameraRig          MatchInputHandler, facing as the main camera does
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/level_data.h"

namespace korvo {
class GameObject;
class Transform;
}  // namespace korvo
namespace korvo::game {
class LevelData;
class MatchObject;
}  // namespace korvo::game

namespace korvo::content {

struct ItemCount {
  int kind = 0;   // match type of an item kind (content/items)
  int count = 3;  // a multiple of 3 lets every object merge
  bool setGoal = true;
  int goalPriority = 0;
};

struct LevelRecipe {
  std::string id;
  /// The class that loads the level (DefaultLevelController or CustomLevelController).
  std::string controller = "DefaultLevelController";
  std::vector<ItemCount> items;
  float duration = 120.0f;  // seconds on the clock
  uint32_t seed = 1;        // drop grid jitter and turns, and the order kinds are mixed in
};

/// The match object template of an item kind (cached per world), or null for an unknown kind.
game::MatchObject* MatchItemTemplate(int kind);

/// The recipe's objects in a seeded mix, dropped into the bowl under parent
/// (null: top level of the active scene), goal fields set from the recipe.
std::vector<game::MatchObject*> DropLevelHeap(const LevelRecipe& recipe, Transform* parent);

/// The level's content as an inactive template tree.
GameObject* BuildMatchLevelTemplate(const LevelRecipe& recipe);

/// A level asset that keeps its recipe and builds its template the first
/// time it is played, so that a long level list costs nothing at start-up.
class MatchLevelData : public game::LevelData {
 public:
  LevelRecipe recipe;
  /// Builds levelTemplate from the recipe unless it is there already.
  void EnsureTemplate();
};

/// A level asset with the recipe's id, controller and duration; its template comes when first played.
std::shared_ptr<MatchLevelData> MakeMatchLevel(const LevelRecipe& recipe);

}  // namespace korvo::content
