/*
 * Sets up a scene that shows the bowl, a dropped heap and a seven-slot tray together under the
 * match camera. BuildPreview makes one template per kind and uses that list twice, for the heap
 * and for the items posed in the tray, so its order has to match that of ItemKinds().
 */
#include "content/items/items_preview.h"

#include <vector>

#include "content/items/bowl.h"
#include "content/items/heap.h"
#include "content/items/item_kind.h"
#include "content/items/match_layout.h"
#include "content/items/merge_templates.h"
#include "content/items/tray_visual.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo::content {
namespace {

constexpr int kHeapCount = 60;
constexpr int kItemsInTray = 5;  // the two slots after them hold an open and a shut box
constexpr int kTrayLayer = 6;
constexpr Color kSky{0.55f, 0.72f, 0.88f, 1.0f};

void AddCameraAndLight(Scene& scene) {
  GameObject* cameraObject = GameObject::Create("Main Camera", scene);
  cameraObject->SetTag("MAINCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = kSky;
  PlaceMatchCamera(*camera);

  GameObject* sun = GameObject::Create("Sun", scene);
  sun->GetTransform()->SetEulerAngles({58.0f, -25.0f, 0.0f});
  sun->AddComponent<Light>();
  RenderSettings& settings = scene.GetWorld().Module<Renderer>().settings;
  settings.shadows = true;
  settings.shadowDistance = 28.0f;
}

/// Poses a copy of an item in a slot as the tray leaves it after a landing.
void RestInSlot(const GameObject* itemTemplate, const ItemKind& kind, Transform* objectParent) {
  GameObject* item = GameObject::Instantiate(itemTemplate, objectParent, false);
  item->SetLayer(kTrayLayer);
  // The template's body is dynamic: left so, the item would fall out of its slot. With the
  // collider off as well, heap items cannot knock against it.
  item->GetComponent<RigidBody>()->SetKinematic(true);
  item->GetComponent<Collider>()->SetEnabled(false);
  // The offset is already in scaled units: a shape centred at y 0.1 with slotScale 0.975 moves by
  // -0.0975, which puts its centre on the slot's point.
  item->GetTransform()->SetLocalPosition(kind.slotOffset);
  item->GetTransform()->SetLocalScale(glm::vec3(kind.slotScale));
}

void BuildPreview(Scene& scene) {
  AddCameraAndLight(scene);
  GameObject* table = GameObject::Create("Table", scene);
  table->GetTransform()->SetPosition({0.0f, -0.45f, 0.0f});
  table->AddComponent<MeshFilter>(meshes::Box({40.0f, 0.3f, 40.0f}));
  table->AddComponent<MeshRenderer>(Material::Create({0.50f, 0.66f, 0.52f, 1.0f}));

  BuildBowl(&scene);
  // Asking for the whole list builds every kind at once, unlike FindItemKind, which builds one.
  const std::vector<ItemKind>& kinds = ItemKinds();
  std::vector<GameObject*> templates;
  for (const ItemKind& kind : kinds) templates.push_back(BuildItemTemplate(kind));
  // The null parent puts the copies in the active scene, so this relies on the scene being built
  // here being the active one.
  DropHeap(templates, kHeapCount, nullptr, scene.GetWorld().GetRandom());

  TrayVisual tray = BuildTrayVisual(7, &scene);
  const Pose trayPose = MatchTrayPose(7);
  tray.root->GetTransform()->SetPositionAndRotation(trayPose.position, trayPose.rotation);
  for (int i = 0; i < kItemsInTray && i < static_cast<int>(kinds.size()); ++i) {
    // Picks indices 1, 3, 5, 7 and 9; the remainder wraps them when there are fewer kinds, and the
    // loop's own test keeps an empty list from reaching it.
    const size_t kind = static_cast<size_t>(i * 2 + 1) % kinds.size();  // a spread of shapes
    RestInSlot(templates[kind], kinds[kind], tray.slots[static_cast<size_t>(i)].objectParent);
  }
  GameObject* boxTemplate = BuildBoxTemplate();
  for (int i = kItemsInTray; i < 7; ++i) {
    GameObject* box =
        GameObject::Instantiate(boxTemplate, tray.slots[static_cast<size_t>(i)].slot->GetTransform(), false);
    // Slot 5 skips this, so its box stays open beside the shut one.
    if (i == 6) box->GetComponent<Animator>()->SetEnabled(true);  // shuts its lid
  }
}

}  // namespace

// Nothing is built here: the scene manager is only handed the function, under the preview's path.
void RegisterItemsPreview(SceneManager& scenes) { scenes.AddToBuildList(kItemsPreviewPath, BuildPreview); }

}  // namespace korvo::content
