#pragma once
// CapsuleCollider: a cylinder with half-sphere caps along one local axis.
// The height includes both caps; a height below twice the radius gives a ball.
#include "engine/physics/collider.h"

namespace korvo {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  /// Local units; must be positive and finite.
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// End to end, caps included, local units; zero or more.
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis axis);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, std::string& reason) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace korvo
