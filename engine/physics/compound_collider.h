#pragma once
// CompoundCollider: one collider made of a few primitive parts (boxes, balls,
// capsules, small hulls) placed about the collider's center, for objects
// whose shape no single primitive hugs. It acts as one collider towards the
// body, rays and triggers: enabling or disabling it takes every part along.
// Parts may be turned about their centres; sizes and offsets follow the
// transform's scale (a turned part under a non-uniform scale is approximate).
#include <vector>

#include "engine/physics/collider.h"

namespace korvo {

struct ColliderPart {
  enum class Shape { Box, Sphere, Capsule, Hull };
  Shape shape = Shape::Sphere;
  glm::vec3 center{0.0f};         // offset from the collider's center, local units
  glm::vec3 size{0.0f};           // Box: edge lengths
  float radius = 0.0f;            // Sphere, Capsule
  float height = 0.0f;            // Capsule, end to end, caps included
  int axis = 1;                   // Capsule: 0 = x, 1 = y, 2 = z
  std::vector<glm::vec3> points;  // Hull, relative to center
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  /// The same part turned by Euler angles in degrees.
  ColliderPart Turned(const glm::vec3& degrees) const;

  static ColliderPart Box(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
  static ColliderPart Ball(float radius, const glm::vec3& center = glm::vec3(0.0f));
  static ColliderPart Capsule(float radius, float height, int axis,
                              const glm::vec3& center = glm::vec3(0.0f));
  static ColliderPart Hull(std::vector<glm::vec3> points, const glm::vec3& center = glm::vec3(0.0f));
};

class CompoundCollider : public Collider {
 public:
  /// Refused (logged, previous parts kept) when empty or when a part is not
  /// finite, has a size that is not positive, or is a hull without volume.
  bool SetParts(std::vector<ColliderPart> parts);
  const std::vector<ColliderPart>& Parts() const { return parts_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, std::string& reason) const override;

 private:
  std::vector<ColliderPart> parts_;
};

}  // namespace korvo
