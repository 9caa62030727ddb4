// Resting bodies. Bullet puts a whole simulation island to sleep at once, and
// a heap in play is one island: every body that one disturbance moves keeps
// all the others awake. Here a dynamic body that has been still for a while
// rests on its own: it is held as a static body (no mass, asleep), so that the
// bodies still moving lean on it as on the ground and the islands Bullet
// solves are only the moving ones. It wakes with its mass back when one of its
// contacts ends (a support taken away or falling off), when a fast body runs
// into it, or when anything activates it (forces, velocities, teleports,
// gravity).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace korvo {

using namespace physics_detail;

namespace {

// Still means slower than these for kRestTime: a falling body never is, and
// one that rocks or slowly topples over is not for that long.
constexpr float kStillSpeed = 0.1f;  // metres per second
constexpr float kStillSpin = 0.2f;   // radians per second
constexpr float kRestTime = 1.0f;    // seconds
// A body faster than these wakes the resting bodies it runs into.
constexpr float kWakeSpeed = 0.5f;
constexpr float kWakeSpin = 1.0f;

bool Faster(const btRigidBody& rigid, float speed, float spin) {
  return rigid.getLinearVelocity().length2() > speed * speed ||
         rigid.getAngularVelocity().length2() > spin * spin;
}

RigidBody* DynamicBodyOf(const btCollisionObject* object) {
  const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
  if (!info || info->collider || !info->body || info->motion != Motion::Dynamic) return nullptr;
  return info->body;
}

/// Whether a body touching a resting one should wake it: it moves, or it is
/// a kinematic body on the move.
bool Disturbs(const btCollisionObject* object) {
  const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
  if (!info || info->collider || !info->body || !object->isActive()) return false;
  if (info->motion == Motion::Kinematic) return true;
  const auto* rigid = static_cast<const btRigidBody*>(object);
  return !rigid->isStaticObject() && Faster(*rigid, kWakeSpeed, kWakeSpin);  // a static one is resting
}

}  // namespace

void PhysicsWorld::WatchContactEnds() { gContactEndedCallback = &NoteContactEnded; }

// A resting body whose contact with a moving body ends has lost a support or
// a neighbour: it wakes before the next step. (Contacts that end because a
// body leaves the world wake through WakeTouching.)
void PhysicsWorld::NoteContactEnded(btPersistentManifold* const& manifold) {
  const btCollisionObject* a = manifold->getBody0();
  const btCollisionObject* b = manifold->getBody1();
  auto note = [](const btCollisionObject* resting, const btCollisionObject* other) {
    RigidBody* body = DynamicBodyOf(resting);
    if (!body || !body->resting_) return;
    RigidBody* mover = DynamicBodyOf(other);
    if (mover && !mover->resting_ && Faster(*mover->body_, kStillSpeed, kStillSpin))
      body->contactLost_ = true;
  };
  note(a, b);
  note(b, a);
}

void PhysicsWorld::Rest(RigidBody& body) {
  btRigidBody& rigid = *body.body_;
  body.restInertia_ = ToGlm(rigid.getLocalInertia());
  rigid.setLinearVelocity(btVector3(0, 0, 0));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.setMassProps(0.0f, btVector3(0, 0, 0));  // Bullet marks it static
  rigid.updateInertiaTensor();
  rigid.forceActivationState(ISLAND_SLEEPING);
  body.resting_ = true;
  body.contactLost_ = false;
}

void PhysicsWorld::WakeFromRest(RigidBody& body) {
  btRigidBody& rigid = *body.body_;
  body.resting_ = false;
  body.contactLost_ = false;
  body.stillTime_ = 0.0f;
  rigid.setMassProps(body.mass_, ToBullet(body.restInertia_));
  rigid.updateInertiaTensor();
  body.ApplySettings();  // gravity is stored as a force, which the mass scales
  rigid.activate(true);
  body.awake_ = true;
}

void PhysicsWorld::WakeRestingBodies() {
  for (RigidBody* body : bodies_)
    if (body->resting_ && (body->contactLost_ || body->body_->isActive())) WakeFromRest(*body);
}

void PhysicsWorld::WakeDisturbedNeighbours() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    RigidBody* restingA = DynamicBodyOf(a);
    RigidBody* restingB = DynamicBodyOf(b);
    if (restingA && restingA->resting_ && Disturbs(b)) WakeFromRest(*restingA);
    if (restingB && restingB->resting_ && Disturbs(a)) WakeFromRest(*restingB);
  }
}

void PhysicsWorld::RestStillBodies(float seconds) {
  for (RigidBody* body : bodies_) {
    if (body->resting_ || !body->inWorld_ || body->kinematic_) continue;
    body->stillTime_ = Faster(*body->body_, kStillSpeed, kStillSpin) ? 0.0f : body->stillTime_ + seconds;
    if (body->stillTime_ >= kRestTime) Rest(*body);
  }
}

void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;  // near it, not leaning on it
    const btCollisionObject* other = manifold->getBody0() == &object   ? manifold->getBody1()
                                     : manifold->getBody1() == &object ? manifold->getBody0()
                                                                       : nullptr;
    if (!other) continue;
    RigidBody* body = DynamicBodyOf(other);
    if (!body) continue;
    if (body->resting_)
      WakeFromRest(*body);
    else
      body->body_->activate(true);
  }
}

}  // namespace korvo
