#include "engine/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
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
  if (index < 0 || index > 2) {
    Log::AssertFailure("CapsuleCollider '{}': direction {} refused: use X, Y or Z", Name(), index);
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale,
                                                              std::string& reason) const {
  const glm::vec3 s = glm::abs(scale);
  const int axis = static_cast<int>(direction_);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = radius_ * across;
  const float height = height_ * along;
  if (!(radius >= kMinHalfExtent)) {
    reason = fmt::format("capsule of world radius {} is degenerate", radius);
    return nullptr;
  }
  const float cylinder = std::max(0.0f, height - 2.0f * radius);
  switch (direction_) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace korvo
