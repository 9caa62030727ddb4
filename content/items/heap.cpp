#include "content/items/heap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

constexpr float kFirstLayerHeight = 0.8f;
constexpr float kJitter = 0.12f;
constexpr float kWallClearance = 0.45f;  // keeps drop points off the wall's foot
constexpr int kMaxHeap = 2000;

}  // namespace

std::vector<glm::vec3> HeapDropPoints(int count, Random& random, const BowlShape& requested) {
  count = std::clamp(count, 0, kMaxHeap);
  const BowlShape shape = ClampBowlShape(requested);
  const glm::vec2 radii = glm::max(shape.floorRadii - kWallClearance, glm::vec2(kHeapSpacing * 0.5f));
  std::vector<glm::vec2> layer;
  const int columns = static_cast<int>(radii.x / kHeapSpacing),
            rows = static_cast<int>(radii.y / kHeapSpacing);
  for (int row = -rows; row <= rows; ++row)
    for (int column = -columns; column <= columns; ++column) {
      const glm::vec2 p(static_cast<float>(column) * kHeapSpacing, static_cast<float>(row) * kHeapSpacing);
      const glm::vec2 q = p / radii;
      if (glm::dot(q, q) <= 1.0f) layer.push_back(p);
    }
  std::vector<glm::vec3> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const glm::vec2 p = layer[static_cast<size_t>(i) % layer.size()];
    const float height =
        kFirstLayerHeight + static_cast<float>(i / static_cast<int>(layer.size())) * kHeapSpacing;
    points.push_back({p.x + random.Range(-kJitter, kJitter), height, p.y + random.Range(-kJitter, kJitter)});
  }
  return points;
}

std::vector<GameObject*> DropHeap(std::span<GameObject* const> templates, int count, Transform* parent,
                                  Random& random, const BowlShape& shape) {
  std::vector<GameObject*> heap;
  if (templates.empty()) return heap;
  const std::vector<glm::vec3> points = HeapDropPoints(count, random, shape);
  heap.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const GameObject* original = templates[i % templates.size()];
    if (!original) continue;
    const glm::vec3 turn(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
    heap.push_back(GameObject::Instantiate(original, points[i], EulerToQuat(turn), parent));
  }
  return heap;
}

}  // namespace korvo::content
