/*
 * Keeps a capsule's radius, height and axis in local units and builds the matching Bullet capsule.
 * Each setter keeps the old value when it refuses a new one. BuildShape passes all three to
 * BuildCapsuleShape, which applies the scale and is shared with compound parts.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/primitive_shapes.h"
#include "engine/physics/shape_limits.h"

namespace korvo {

using namespace physics_detail;

void CapsuleCollider::SetRadius(float radius) {
  if (!IsFinite(radius) || radius <= 0.0f) {
    Log::AssertFailure("CapsuleCollider '{}': radius {} refused: it must be positive and finite", Name(),
                       radius);
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!IsFinite(height) || height < 0.0f) {
    Log::AssertFailure("CapsuleCollider '{}': height {} refused: it must be zero or more and finite", Name(),
                       height);
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  const int index = static_cast<int>(axis);
  // The number later indexes the scale vector, so a value cast into Axis from outside 0 to 2 must
  // stop here.
  if (index < 0 || index > 2) {
    Log::AssertFailure("CapsuleCollider '{}': direction {} refused: use X, Y or Z", Name(), index);
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale,
                                                              std::string& reason) const {
  return BuildCapsuleShape(radius_, height_, static_cast<int>(direction_), scale, reason);
}

namespace physics_detail {

std::unique_ptr<btCollisionShape> BuildCapsuleShape(float localRadius, float localHeight, int axis,
                                                    const glm::vec3& scale, std::string& reason) {
  const glm::vec3 s = glm::abs(scale);
  const float along = s[axis];
  // The caps stay round, so the larger cross scale sets the radius. Radius 0.5, height 2 and axis
  // 1 at scale (2, 3, 1) give radius 1 and height 6.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = localRadius * across;
  const float height = localHeight * along;
  if (!(radius >= kMinHalfExtent)) {
    reason = fmt::format("capsule of world radius {} is degenerate", radius);
    return nullptr;
  }
  // Bullet wants the length between the cap centres, so both caps come off: 6 - 2 * 1 leaves 4.
  // The clamp turns a shorter height into a ball.
  const float cylinder = std::max(0.0f, height - 2.0f * radius);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace physics_detail

}  // namespace korvo
