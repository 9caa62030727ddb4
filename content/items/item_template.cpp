#include "content/items/item_kind.h"
#include "engine/physics/physics.h"
#include "engine/render/outline.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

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
