#pragma once
// Physics: rigid bodies, colliders, ray casts and trigger volumes on Bullet.
// The one header game code includes for physics.
//
// Queries see the world as of the last fixed step, plus any collider or body
// enabled, disabled or resized since; call Physics::SyncTransforms() first to
// also see transforms moved since that step.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>

#include "engine/core/ray.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace korvo {

/// The first thing a ray met. The pointers are valid until objects change.
struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;      // the body the collider belongs to, if any
  glm::vec3 point{0.0f};               // world space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, facing the ray
  float distance = 0.0f;               // metres from the ray's origin
};

/// Rays longer than this (metres) are cut to it.
inline constexpr float kMaxRayDistance = 1.0e5f;

class Physics {
 public:
  /// The nearest collider along the ray within maxDistance metres whose own
  /// object's layer is in layerMask. Trigger colliders are skipped unless
  /// hitTriggers is set. A ray with a non-finite or zero direction is refused.
  static std::optional<RaycastHit> Raycast(const Ray& ray,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           uint32_t layerMask = kDefaultRaycastLayers,
                                           bool hitTriggers = false);

  /// Whether objects on layers a and b collide (default: all pairs do).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// Metres per second squared; default (0, -9.81, 0).
  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);

  /// Pushes transforms edited since the last fixed step into the world.
  static void SyncTransforms();
};

}  // namespace korvo
