/*
 * Holds the settings and velocities of a body and passes them on to its Bullet body while it has
 * one. Setters check and store their value, then either tell PhysicsWorld through BodyChanged or
 * write to Bullet directly. Velocities are read from Bullet while the body is in the world and
 * from the fields otherwise. Forces and impulses first let the world apply pending changes, then
 * go through Activate, because a resting body has no mass until it is woken.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/world/game_object.h"

namespace korvo {

using namespace physics_detail;

RigidBody::RigidBody() { proxy_.body = this; }

// Velocities come through the getters, so the copy of a moving body starts at its current speed,
// not at a stale field value. Runtime state keeps its defaults: the copy has no world or Bullet
// body, and its proxy must point at itself.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {
  proxy_.body = this;
}

RigidBody::~RigidBody() {
  if (world_) world_->Unregister(*this);
}

// AddImpulse divides by the mass, so zero must never get in.
void RigidBody::SetMass(float kilograms) {
  if (!IsFinite(kilograms) || kilograms <= 0.0f) {
    Log::AssertFailure("RigidBody '{}': mass {} refused: it must be positive and finite", Name(), kilograms);
    return;
  }
  mass_ = kilograms;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  if (body_ && !kinematic_) {
    velocity_ = ToGlm(body_->getLinearVelocity());
    angularVelocity_ = ToGlm(body_->getAngularVelocity());
  }
  // Motion from the dynamic time is dropped, so it cannot come back from the fields when the body
  // turns dynamic again.
  if (kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);
  kinematic_ = kinematic;
  if (world_) world_->BodyChanged(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (body_) {
    ApplySettings();
    // A sleeping body would otherwise stay where it is, even with nothing holding it up.
    if (inWorld_ && !kinematic_) Activate();
  }
}

void RigidBody::SetDrag(float drag) {
  if (!IsFinite(drag) || drag < 0.0f || drag > 1.0f) {
    Log::AssertFailure("RigidBody '{}': drag {} refused: it must be between 0 and 1", Name(), drag);
    return;
  }
  drag_ = drag;
  if (body_) ApplySettings();
}

void RigidBody::SetAngularDrag(float drag) {
  if (!IsFinite(drag) || drag < 0.0f || drag > 1.0f) {
    Log::AssertFailure("RigidBody '{}': angular drag {} refused: it must be between 0 and 1", Name(), drag);
    return;
  }
  angularDrag_ = drag;
  if (body_) ApplySettings();
}

// Must run again after the mass changes: Bullet stores gravity as a force, so 9.81 on a 2 kg body
// is kept as 19.62 N. The flag is needed besides the zero vector, because Bullet gives the world's
// gravity to unflagged dynamic bodies when they are added.
void RigidBody::ApplySettings() {
  if (!body_) return;
  int flags = body_->getFlags();
  if (useGravity_ && !kinematic_) {
    body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBullet(world_ ? world_->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f)));
  } else {
    body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  body_->setDamping(drag_, angularDrag_);
}

glm::vec3 RigidBody::Velocity() const {
  return body_ && inWorld_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

glm::vec3 RigidBody::AngularVelocity() const {
  return body_ && inWorld_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetVelocity(const glm::vec3& metresPerSecond) {
  if (!IsFinite(metresPerSecond)) {
    Log::AssertFailure("RigidBody '{}': velocity refused: it must be finite", Name());
    return;
  }
  velocity_ = metresPerSecond;
  if (body_ && inWorld_ && !kinematic_) {
    // A sleeping body would not move with its new velocity, so it is woken first. Zero asks for no
    // motion and leaves a sleeper asleep.
    if (metresPerSecond != glm::vec3(0.0f)) Activate();
    body_->setLinearVelocity(ToBullet(metresPerSecond));
  }
}

void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (!IsFinite(radiansPerSecond)) {
    Log::AssertFailure("RigidBody '{}': angular velocity refused: it must be finite", Name());
    return;
  }
  angularVelocity_ = radiansPerSecond;
  if (body_ && inWorld_ && !kinematic_) {
    if (radiansPerSecond != glm::vec3(0.0f)) Activate();
    body_->setAngularVelocity(ToBullet(radiansPerSecond));
  }
}

void RigidBody::AddForce(const glm::vec3& newtons) {
  if (!IsFinite(newtons)) {
    Log::AssertFailure("RigidBody '{}': force refused: it must be finite", Name());
    return;
  }
  // A body enabled a moment ago may still be waiting to be built; without this its force would be
  // lost.
  if (world_) world_->ApplyPendingChanges();
  if (!body_ || !inWorld_ || kinematic_) return;
  Activate();
  body_->applyCentralForce(ToBullet(newtons));
}

void RigidBody::AddImpulse(const glm::vec3& newtonSeconds) {
  if (!IsFinite(newtonSeconds)) {
    Log::AssertFailure("RigidBody '{}': impulse refused: it must be finite", Name());
    return;
  }
  if (world_) world_->ApplyPendingChanges();
  if (!body_ || !inWorld_ || kinematic_) {
    // Without a simulated body the impulse becomes stored velocity: 10 newton-seconds on 4 kg adds
    // 2.5 m/s. AddForce has no such fallback and drops the force.
    if (!kinematic_) velocity_ += newtonSeconds / mass_;
    return;
  }
  Activate();
  body_->applyCentralImpulse(ToBullet(newtonSeconds));
}

bool RigidBody::IsSleeping() const {
  return body_ && inWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
  if (world_) world_->ApplyPendingChanges();
  if (!body_ || !inWorld_ || kinematic_) return;
  // Velocities are cleared so that the body does not resume its old motion when it wakes. This is
  // Bullet's own sleep and does not set resting_.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (body_ && inWorld_ && !kinematic_) Activate();
}

void RigidBody::Activate() {
  if (resting_ && world_)
    world_->WakeFromRest(*this);  // gives the mass back first: a resting body takes no impulse
  else
    body_->activate(true);
}

void RigidBody::OnEnabled() { GetGameObject()->GetWorld()->Module<PhysicsWorld>().Register(*this); }

void RigidBody::OnDisabled() {
  if (world_) world_->Unregister(*this);
}

}  // namespace korvo
