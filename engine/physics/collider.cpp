/*
 * Holds the settings shared by the collider types and tells the physics world when they change.
 * Enabling registers the collider; while world_ is set, an accepted change goes to
 * ColliderChanged, and without a world it is only stored. Disabling and destruction both
 * unregister.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/world/game_object.h"

namespace korvo {

Collider::Collider() { proxy_.collider = this; }

// Runtime state keeps its defaults, so the copy starts unregistered, and proxy_ must name the copy
// rather than the original.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      center_(other.center_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {
  proxy_.collider = this;
}

// Runs before shape_ and object_ are freed, while the world may still point at them. The derived
// part is already gone, so BuildShape must not be reached from here.
Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  if (!physics_detail::IsFinite(center)) {
    Log::AssertFailure("Collider '{}': center ({}, {}, {}) refused: it must be finite", Name(), center.x,
                       center.y, center.z);
    return;
  }
  center_ = center;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetFriction(float friction) {
  if (!physics_detail::IsFinite(friction) || friction < 0.0f) {
    Log::AssertFailure("Collider '{}': friction {} refused: it must be zero or more and finite", Name(),
                       friction);
    return;
  }
  friction_ = friction;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
  if (!physics_detail::IsFinite(bounciness) || bounciness < 0.0f || bounciness > 1.0f) {
    Log::AssertFailure("Collider '{}': bounciness {} refused: it must be between 0 and 1", Name(),
                       bounciness);
    return;
  }
  bounciness_ = bounciness;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

bool Collider::IsInWorld() const {
  // Settles queued changes first, so that the flags below are current.
  if (world_) world_->ApplyPendingChanges();
  // A collider merged into a body has no object of its own there, so it counts only while that
  // body is in the world.
  return inWorld_ || (inBodyShape_ && owner_ && owner_->IsInWorld());
}

void Collider::OnEnabled() { GetGameObject()->GetWorld()->Module<PhysicsWorld>().Register(*this); }

void Collider::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

}  // namespace korvo
