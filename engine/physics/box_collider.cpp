/*
 * Checks a box's edge lengths and turns them into a Bullet box. A size that passes the setter is
 * stored in local units and reported through ShapeChanged. BuildShape only forwards to
 * BuildBoxShape, which applies the world scale and also serves the box parts of a compound.
 */
#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/primitive_shapes.h"
#include "engine/physics/shape_limits.h"

namespace korvo {

using namespace physics_detail;

void BoxCollider::SetSize(const glm::vec3& size) {
  if (!IsFinite(size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
    Log::AssertFailure("BoxCollider '{}': size ({}, {}, {}) refused: every side must be positive and finite",
                       Name(), size.x, size.y, size.z);
    return;
  }
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale, std::string& reason) const {
  return BuildBoxShape(size_, scale, reason);
}

namespace physics_detail {

std::unique_ptr<btCollisionShape> BuildBoxShape(const glm::vec3& size, const glm::vec3& scale,
                                                std::string& reason) {
  // Bullet takes half extents, and abs keeps them positive under a mirrored scale: size (2, 1, 4)
  // at scale (1, -3, 0.5) gives (1, 1.5, 1).
  const glm::vec3 half = 0.5f * size * glm::abs(scale);
  const float smallest = std::min({half.x, half.y, half.z});
  if (!(smallest >= kMinHalfExtent)) {
    reason = fmt::format("box of world size ({}, {}, {}) is degenerate", 2 * half.x, 2 * half.y, 2 * half.z);
    return nullptr;
  }
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  // The margin sits inside a box; keep it well below the smallest half size.
  shape->setMargin(std::min(kDefaultMargin, 0.2f * smallest));
  return shape;
}

}  // namespace physics_detail

}  // namespace korvo
