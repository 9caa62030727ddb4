#pragma once
// One primitive in place of an item's compound collider, fitted to the box
// that bounds its parts: a box of that size, a ball of its mean half extent
// or a capsule along its longest side, in turn. What the heap would cost if
// items collided as the simplest shapes of about their size.
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/compound_collider.h"

namespace korvo::bench {

struct AxisBox {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};
  void Add(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void AddBall(const glm::vec3& center, float radius) {
    Add(center - glm::vec3(radius));
    Add(center + glm::vec3(radius));
  }
};

inline AxisBox PartsBounds(const std::vector<ColliderPart>& parts) {
  AxisBox bounds;
  for (const ColliderPart& part : parts) {
    auto place = [&](const glm::vec3& local) { return part.center + part.rotation * local; };
    switch (part.shape) {
      case ColliderPart::Shape::Box:
        for (int corner = 0; corner < 8; ++corner)
          bounds.Add(place(0.5f * part.size *
                           glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1)));
        break;
      case ColliderPart::Shape::Sphere:
        bounds.AddBall(part.center, part.radius);
        break;
      case ColliderPart::Shape::Capsule: {
        glm::vec3 half(0.0f);
        half[part.axis] = std::max(0.0f, 0.5f * part.height - part.radius);
        bounds.AddBall(place(half), part.radius);
        bounds.AddBall(place(-half), part.radius);
        break;
      }
      case ColliderPart::Shape::Hull:
        for (const glm::vec3& point : part.points) bounds.Add(place(point));
        break;
    }
  }
  return bounds;
}

/// The primitive for the index-th item (box, ball, capsule in turn).
inline ColliderPart FittedPrimitive(const std::vector<ColliderPart>& parts, int index) {
  const AxisBox bounds = PartsBounds(parts);
  const glm::vec3 size = bounds.max - bounds.min;
  const glm::vec3 center = 0.5f * (bounds.min + bounds.max);
  switch (index % 3) {
    case 0:
      return ColliderPart::Box(size, center);
    case 1:
      return ColliderPart::Ball((size.x + size.y + size.z) / 6.0f, center);
    default:
      break;
  }
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  const float radius = 0.25f * (size[(axis + 1) % 3] + size[(axis + 2) % 3]);
  return ColliderPart::Capsule(radius, std::max(size[axis], 2.0f * radius), axis, center);
}

}  // namespace korvo::bench
