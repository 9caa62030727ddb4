#pragma once
// A half-line in world space, as cameras cast it and physics tests it.
#include <glm/glm.hpp>

namespace korvo {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace korvo
