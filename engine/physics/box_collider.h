#pragma once
// BoxCollider: an oriented box around the collider's center.
#include "engine/physics/collider.h"

namespace korvo {

class BoxCollider : public Collider {
 public:
  /// Edge lengths in local units; every side must be positive and finite.
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, std::string& reason) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace korvo
