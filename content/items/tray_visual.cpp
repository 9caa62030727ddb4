#include "content/items/tray_visual.h"

#include <algorithm>
#include <string>

#include "content/items/authoring.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_builders.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

constexpr int kMaxSlots = 16;
constexpr float kStripMargin = 0.2f;  // strip beyond the outer slots, each side
constexpr float kStripHeight = 1.3f;
constexpr float kWellRadius = 0.46f;
constexpr float kWellDepth = 0.45f;    // behind the slot centre, where the well's face is
constexpr float kStripDepth = 0.56f;   // behind the slot centre, where the strip's face is
constexpr float kTriggerDepth = 1.4f;  // front to back
// The wells sit a little low: seen from the match camera, above the tray, the
// items in front of them would otherwise look as if they had slipped down.
constexpr float kWellDrop = 0.12f;

constexpr Color kFrameColor{0.93f, 0.80f, 0.46f, 1.0f};
constexpr Color kStripColor{0.24f, 0.30f, 0.50f, 1.0f};
constexpr Color kWellColor{0.36f, 0.45f, 0.70f, 1.0f};

}  // namespace

float TrayWidth(int slotCount) { return static_cast<float>(slotCount) * kSlotSpacing + 2.0f * kStripMargin; }

TrayVisual BuildTrayVisual(int slotCount, Scene* scene) {
  slotCount = std::clamp(slotCount, 1, kMaxSlots);
  TrayVisual tray;
  tray.root = NewObject("Tray", scene, nullptr);
  Transform* root = tray.root->GetTransform();
  const float width = TrayWidth(slotCount);

  NewShape("Frame", scene, root, meshes::Box({width + 0.16f, kStripHeight + 0.16f, 0.12f}),
           Material::Create(kFrameColor), {0.0f, 0.0f, kStripDepth + 0.1f});
  NewShape("Strip", scene, root, meshes::Box({width, kStripHeight, 0.1f}), Material::Create(kStripColor),
           {0.0f, 0.0f, kStripDepth + 0.05f});

  // A flat disc facing the camera: a cylinder turned onto the z axis, shared by every well.
  auto well = meshes::Cylinder(kWellRadius, 0.08f, 32);
  for (glm::vec3& p : well->positions) p = {p.x, -p.z, p.y};
  for (glm::vec3& n : well->normals) n = {n.x, -n.z, n.y};
  well->MarkChanged();
  auto wellMaterial = Material::Create(kWellColor);

  for (int i = 0; i < slotCount; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(slotCount - 1) * 0.5f) * kSlotSpacing;
    const std::string index = std::to_string(i);
    NewShape(("Well" + index).c_str(), scene, root, well, wellMaterial, {x, -kWellDrop, kWellDepth + 0.04f});
    GameObject* slot = NewObject(("Slot" + index).c_str(), scene, root);
    slot->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
    slot->GetTransform()->SetLocalEulerAngles({-kSlotTiltDegrees, 0.0f, 0.0f});
    GameObject* objectParent = NewObject("ObjectParent", scene, slot->GetTransform());
    tray.slots.push_back({slot, objectParent->GetTransform()});
  }

  tray.trigger = tray.root->AddComponent<BoxCollider>();
  tray.trigger->SetSize({width, kStripHeight, kTriggerDepth});
  tray.trigger->SetTrigger(true);
  // Taps meet trigger volumes; the tray's catches falling objects and must not hide the heap.
  tray.root->SetLayer(kIgnoreRaycastLayer);
  return tray;
}

}  // namespace korvo::content
