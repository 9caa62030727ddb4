#pragma once
// SphereCollider: a ball around the collider's center. Under a non-uniform
// scale the largest axis sets the radius.
#include "engine/physics/collider.h"

namespace korvo {

class SphereCollider : public Collider {
 public:
  /// Local units; must be positive and finite.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, std::string& reason) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace korvo
