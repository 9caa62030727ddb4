#pragma once
// ConvexHullCollider: the convex hull of a vertex list (usually a mesh's
// vertices), in the object's local space. Interior points are dropped.
#include <vector>

#include "engine/physics/collider.h"

namespace korvo {

class ConvexHullCollider : public Collider {
 public:
  /// Refused (logged, previous points kept) when empty, not finite, or flat:
  /// the points must span a volume.
  bool SetPoints(const std::vector<glm::vec3>& points);
  const std::vector<glm::vec3>& Points() const { return points_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, std::string& reason) const override;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace korvo
