#include "content/items/item_kind.h"
#include "engine/physics/physics.h"
#include "engine/render/outline.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

// Light, grippy and damped, so that a dropped heap stops sliding and rolling
// within a few seconds instead of creeping towards the bowl's walls.
constexpr float kItemMass = 0.5f;         // kilograms
constexpr float kItemDrag = 0.2f;         // fraction of speed lost per second
constexpr float kItemAngularDrag = 0.8f;  // fraction of spin lost per second
// What the heap was tuned with; 0.7 keeps a dense heap jittering for longer.
constexpr float kItemFriction = 0.5f;
constexpr Color kHighlightColor{1.0f, 0.98f, 0.75f, 1.0f};
constexpr float kHighlightWidth = 5.0f;  // pixels

}  // namespace

GameObject* BuildItemTemplate(const ItemKind& kind) {
  GameObject* item = GameObject::CreateTemplate(kind.name);
  item->AddComponent<MeshFilter>(kind.mesh);
  // Skinned so that it squashes as it lands in the tray (the kind's mesh has the shape).
  item->AddComponent<SkinnedMeshRenderer>(kind.material);
  auto* body = item->AddComponent<RigidBody>();
  body->SetMass(kItemMass);
  body->SetDrag(kItemDrag);
  body->SetAngularDrag(kItemAngularDrag);
  // One collider of a few parts: picking, flights and triggers treat it as one.
  auto* collider = item->AddComponent<CompoundCollider>();
  collider->SetParts(kind.collider.parts);
  collider->SetFriction(kItemFriction);
  auto* outline = item->AddComponent<Outline>();
  outline->color = kHighlightColor;
  outline->width = kHighlightWidth;
  outline->SetEnabled(false);
  return item;
}

}  // namespace korvo::content
