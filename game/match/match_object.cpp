#include "game/match/match_object.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/world/game_object.h"
#include "game/core/events/match_events.h"
#include "game/match/landing_squash.h"
#include "game/match/slot.h"

namespace korvo::game {

namespace {

// FNV-1a: a hash that stays the same from run to run, so that recorded
// traces of merges (their types) repeat in deterministic runs.
int StableHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace

Outline* MatchObject::GetOutline() {
  if (!_outline) _outline = GetComponent<Outline>();
  return _outline.Get();
}

RigidBody* MatchObject::GetRigidBody() {
  if (!_rigidBody) _rigidBody = GetComponent<RigidBody>();
  return _rigidBody.Get();
}

Collider* MatchObject::GetCollider() {
  if (!_collider) _collider = GetGameObject()->GetComponentInChildren<Collider>(true);
  // Kept beside the collider for whoever needs the renderer; nothing here reads it.
  if (!_meshRenderer) _meshRenderer = GetGameObject()->GetComponentInChildren<MeshRenderer>(true);
  return _collider.Get();
}

void MatchObject::SetOutlineEnabled(bool enabled) {
  if (Outline* outline = GetOutline()) outline->SetEnabled(enabled);
}

void MatchObject::PointerHoverEnterAction() {
  if (isFree) SetOutlineEnabled(true);
}

void MatchObject::PointerHoverExitAction() {
  if (isFree) SetOutlineEnabled(false);
}

void MatchObject::PointerUpAction() {
  if (!isFree) return;
  SetOutlineEnabled(false);
  MatchObjectSelectEvent::Create(this).Send();
}

void MatchObject::OnEnabled() {
  if (isFree) SetOutlineEnabled(false);
  // At the level load: the squash's weight list exists before the first landing.
  PrepareLandingSquash(*this);
}

korvo::game::Slot* MatchObject::Slot() const { return slot.Get(); }

void MatchObject::AttachTo(korvo::game::Slot* target) {
  slot = target;
  if (target) target->SetObject(this);
}

void MatchObject::SetStartMovingToSlot(korvo::game::Slot* target) {
  if (!isFree) return;
  isFree = false;
  home = GetTransform()->Parent();
  AttachTo(target);
  SetOutlineEnabled(false);
  SetKinematic();
  if (Collider* collider = GetCollider()) collider->SetEnabled(false);
}

void MatchObject::SetKinematic() {
  if (RigidBody* body = GetRigidBody()) body->SetKinematic(true);
}

void MatchObject::SetSlotParent(korvo::game::Slot* target) { AttachTo(target); }

void MatchObject::ReturnHome() {
  // A heap parent gone since (the level tears down) leaves the object a root, as one that lay at the root.
  GetTransform()->SetParent(home.Get(), true);
}

void MatchObject::Deactivate() { GetGameObject()->SetActive(false); }

void MatchObject::ResetVelocity() {
  if (RigidBody* body = GetRigidBody()) body->SetVelocity(glm::vec3(0.0f));
}

void MatchObject::SetSlotPosScale() {
  Transform* transform = GetTransform();
  transform->SetLocalPosition(slotOffset + glm::vec3(0.0f, 0.4f, -0.2f));
  transform->SetLocalScale(glm::vec3(slotScale));
  transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MatchObject::SetMatchObjectType() {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) {
    Log::Warning("MatchObject '{}' has no mesh to take its match type from.", Name());
    return;
  }
  matchObjectType = StableHash(filter->mesh->Name());
}

}  // namespace korvo::game
