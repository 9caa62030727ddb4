/*
 * Forwards each static call to the PhysicsWorld module of whichever world is current, looked up
 * afresh every time, and keeps no state of its own.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/world/world.h"

namespace korvo {

namespace {
PhysicsWorld& Current() { return World::Current().Module<PhysicsWorld>(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           bool hitTriggers) {
  return Current().Raycast(ray, maxDistance, layerMask, hitTriggers);
}

// The world stores which pairs collide, so the flag is inverted here and again in the getter.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().SetLayerCollision(a, b, !ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !Current().LayersCollide(a, b); }

glm::vec3 Physics::Gravity() { return Current().Gravity(); }

void Physics::SetGravity(const glm::vec3& gravity) { Current().SetGravity(gravity); }

void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace korvo
