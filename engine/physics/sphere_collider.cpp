/*
 * Keeps the local radius of a ball and builds its Bullet shape at world scale. SetRadius reports a
 * change through ShapeChanged, and BuildShape passes the stored radius to BuildSphereShape, which
 * may refuse it.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/primitive_shapes.h"
#include "engine/physics/shape_limits.h"

namespace korvo {

using namespace physics_detail;

void SphereCollider::SetRadius(float radius) {
  if (!IsFinite(radius) || radius <= 0.0f) {
    Log::AssertFailure("SphereCollider '{}': radius {} refused: it must be positive and finite", Name(),
                       radius);
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale,
                                                             std::string& reason) const {
  return BuildSphereShape(radius_, scale, reason);
}

namespace physics_detail {

std::unique_ptr<btCollisionShape> BuildSphereShape(float localRadius, const glm::vec3& scale,
                                                   std::string& reason) {
  // Signs are ignored, so a mirrored object keeps a positive radius: 0.5 under scale (1, -3, 2)
  // gives 1.5.
  const float radius = localRadius * MaxAbs(scale);
  // Negated so that a NaN radius is refused as well; a plain less-than test would let it through.
  if (!(radius >= kMinHalfExtent)) {
    reason = fmt::format("sphere of world radius {} is degenerate", radius);
    return nullptr;
  }
  return std::make_unique<btSphereShape>(radius);
}

}  // namespace physics_detail

}  // namespace korvo
