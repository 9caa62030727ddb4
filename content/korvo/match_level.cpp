/*
 * Turns a level recipe into a level asset and, later, into the object tree that is played.
 * MakeMatchLevel only stores the recipe and its settings; EnsureTemplate has to run before the
 * level is copied, and builds bowl, heap, tray and camera rig under one root. The heap is made of
 * copies of per-kind templates, which MatchItemTemplate builds on first use and keeps in a world
 * module for all levels. Goal settings belong to a recipe, so they are written on the copies and
 * not on those shared templates.
 */
#include "content/korvo/match_level.h"

#include <unordered_map>

#include "content/items/authoring.h"
#include "content/items/bowl.h"
#include "content/items/heap.h"
#include "content/items/item_kind.h"
#include "content/items/match_layout.h"
#include "content/items/merge_templates.h"
#include "content/items/tray_visual.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/render/outline.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/class_type_reference.h"
#include "game/flow/level_data.h"
#include "game/match/depo_box.h"
#include "game/match/match_input_handler.h"
#include "game/match/match_object.h"
#include "game/match/match_object_spawner.h"
#include "game/match/slot.h"
#include "game/match/slots_handler.h"

namespace korvo::content {
namespace {

/// One match object template per item kind, made once per world.
class MatchItemTemplates : public WorldModule {
 public:
  using WorldModule::WorldModule;
  // Keyed by match type. An entry may hold a reference that is no longer set, so finding the key
  // is not enough.
  std::unordered_map<int, Ref<game::MatchObject>> byKind;
};

void AddTray(Transform* levelRoot) {
  constexpr int kSlots = 7;
  TrayVisual tray = BuildTrayVisual(kSlots, nullptr);
  tray.root->GetTransform()->SetParent(levelRoot, false);
  // The pose is worked out for the same slot count as the visual; change both through kSlots.
  const Pose pose = MatchTrayPose(kSlots);
  tray.root->GetTransform()->SetLocalPosition(pose.position);
  tray.root->GetTransform()->SetLocalRotation(pose.rotation);
  auto* handler = tray.root->AddComponent<game::SlotsHandler>();
  for (const TraySlotVisual& visual : tray.slots) {
    auto* slot = visual.slot->AddComponent<game::Slot>();
    slot->objectParent = visual.objectParent;
    // The handler's slots keep the order in which the visual lists them.
    handler->slots.emplace_back(slot);
  }
  GameObject* box = BuildBoxTemplate();
  auto* depoBox = box->AddComponent<game::DepoBox>();
  depoBox->animator = box->GetComponent<Animator>();
  handler->depoboxTemplate = depoBox;
  handler->mergeParticle = BuildMergeParticleTemplate();
}

void AddCameraRig(Transform* levelRoot) {
  // The handler watches its own object's turn; the rig faces as the camera does.
  GameObject* rig = NewObject("CameraRig", nullptr, levelRoot);
  const Pose pose = MatchCameraPose();
  rig->GetTransform()->SetLocalPosition(pose.position);
  rig->GetTransform()->SetLocalRotation(pose.rotation);
  rig->AddComponent<game::MatchInputHandler>();
}

void AddHeap(Transform* levelRoot, const LevelRecipe& recipe) {
  GameObject* heap = NewObject("Heap", nullptr, levelRoot);
  DropLevelHeap(recipe, heap->GetTransform());
}

}  // namespace

game::MatchObject* MatchItemTemplate(int kind) {
  auto& cache = World::Current().Module<MatchItemTemplates>().byKind;
  // An entry whose reference is empty falls through, and the template is built again and stored
  // over it.
  if (auto found = cache.find(kind); found != cache.end() && found->second) return found->second.Get();
  const ItemKind* itemKind = FindItemKind(kind);
  // Unknown kinds are not cached, so each request for one looks it up again and returns null.
  if (!itemKind) return nullptr;
  GameObject* item = BuildItemTemplate(*itemKind);
  auto* object = item->AddComponent<game::MatchObject>();
  object->matchObjectType = itemKind->matchType;
  object->uiSprite = ItemPicture(*itemKind);
  object->slotScale = itemKind->slotScale;
  object->slotOffset = itemKind->slotOffset;
  object->_outline = item->GetComponent<Outline>();
  cache[kind] = object;
  return object;
}

std::vector<game::MatchObject*> DropLevelHeap(const LevelRecipe& recipe, Transform* parent) {
  std::vector<GameObject*> order;
  for (const ItemCount& entry : recipe.items) {
    game::MatchObject* original = MatchItemTemplate(entry.kind);
    if (!original) {
      Log::Error("Level {}: there is no item kind {}", recipe.id, entry.kind);
      // A missing kind costs the level only that entry; the rest of the heap is still dropped.
      continue;
    }
    // The list repeats the template pointer once per wanted object; the copies come out of
    // DropHeap.
    for (int i = 0; i < entry.count; ++i) order.push_back(original->GetGameObject());
  }
  // One generator serves first the shuffle and then the drop, so an added or removed draw here
  // also changes how the objects land for the same seed.
  Random random(recipe.seed);
  // Shuffles from the back: with three objects, index 2 swaps with one of 0 to 2, then index 1
  // with 0 or 1. Range must exclude its upper bound, or the first swap could reach past the end.
  // Empty and single-object lists skip the loop.
  for (size_t i = order.size(); i > 1; --i)
    std::swap(order[i - 1], order[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  std::vector<game::MatchObject*> objects;
  objects.reserve(order.size());
  for (GameObject* copy : DropHeap(order, static_cast<int>(order.size()), parent, random)) {
    auto* object = copy->GetComponent<game::MatchObject>();
    // Matches copies to entries by kind, since the shuffle lost their order. If a recipe lists a
    // kind twice, the last entry sets the goal fields for all its objects.
    for (const ItemCount& entry : recipe.items)
      if (entry.kind == object->matchObjectType) {
        object->setGoal = entry.setGoal;
        object->goalPriority = entry.goalPriority;
      }
    objects.push_back(object);
  }
  return objects;
}

GameObject* BuildMatchLevelTemplate(const LevelRecipe& recipe) {
  GameObject* root = GameObject::CreateTemplate("Level " + recipe.id);
  root->AddComponent<game::MatchObjectSpawner>();  // announces the heap as the copy comes up
  Transform* parent = root->GetTransform();
  BuildBowl(nullptr)->GetTransform()->SetParent(parent, false);
  AddHeap(parent, recipe);
  AddTray(parent);
  AddCameraRig(parent);
  return root;
}

void MatchLevelData::EnsureTemplate() {
  // Once the template is there, later changes to the recipe have no effect on it.
  if (!levelTemplate) levelTemplate = BuildMatchLevelTemplate(recipe);
}

std::shared_ptr<MatchLevelData> MakeMatchLevel(const LevelRecipe& recipe) {
  auto level = std::make_shared<MatchLevelData>();
  level->recipe = recipe;
  level->id = recipe.id;
  // The default controller gives "korvo.game.DefaultLevelController, korvo", so recipe.controller
  // must be the bare class name.
  level->levelControllerType = game::ClassTypeReference("korvo.game." + recipe.controller + ", korvo");
  level->levelDuration = recipe.duration;
  return level;
}

}  // namespace korvo::content
