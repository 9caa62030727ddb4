#include "content/items/heap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

constexpr float kFirstLayerHeight = 0.8f * kHeapItemScale;
constexpr float kJitter = 0.12f * kHeapItemScale;
constexpr float kWallClearance = 0.5f * kHeapSpacing;  // keeps drop points off the wall
constexpr int kMaxHeap = 2000;

/// The grid points of one layer: inside the bowl's oval at that height, off the wall.
void LayerGrid(const BowlShape& shape, float height, std::vector<glm::vec2>& layer) {
  layer.clear();
  // Over the middle of the wall at most: items dropped near the rim stay up on it.
  const float widening = 0.5f * shape.wallSpread * std::clamp(height / shape.wallRise, 0.0f, 1.0f);
  const glm::vec2 radii =
      glm::max(shape.floorRadii + widening - kWallClearance, glm::vec2(kHeapSpacing * 0.5f));
  const int columns = static_cast<int>(radii.x / kHeapSpacing),
            rows = static_cast<int>(radii.y / kHeapSpacing);
  for (int row = -rows; row <= rows; ++row)
    for (int column = -columns; column <= columns; ++column) {
      const glm::vec2 p(static_cast<float>(column) * kHeapSpacing, static_cast<float>(row) * kHeapSpacing);
      const glm::vec2 q = p / radii;
      if (glm::dot(q, q) <= 1.0f) layer.push_back(p);
    }
  // A layer only partly filled fills from the middle: the pile's top is a mound.
  std::stable_sort(layer.begin(), layer.end(),
                   [](glm::vec2 a, glm::vec2 b) { return glm::dot(a, a) < glm::dot(b, b); });
}

}  // namespace

std::vector<glm::vec3> HeapDropPoints(int count, Random& random, const BowlShape& requested) {
  count = std::clamp(count, 0, kMaxHeap);
  const BowlShape shape = ClampBowlShape(requested);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<size_t>(count));
  std::vector<glm::vec2> layer;
  for (float height = kFirstLayerHeight; static_cast<int>(points.size()) < count; height += kHeapSpacing) {
    LayerGrid(shape, height, layer);
    for (size_t i = 0; i < layer.size() && static_cast<int>(points.size()) < count; ++i)
      points.push_back({layer[i].x + random.Range(-kJitter, kJitter), height,
                        layer[i].y + random.Range(-kJitter, kJitter)});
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
    GameObject* copy = GameObject::Instantiate(original, points[i], EulerToQuat(turn), parent);
    copy->GetTransform()->SetLocalScale(original->GetTransform()->LocalScale() * kHeapItemScale);
    heap.push_back(copy);
  }
  return heap;
}

}  // namespace korvo::content
