#include "content/items/item_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/items/compound_mesh.h"
#include "engine/render/mesh_builders.h"

namespace korvo::content::shapes {
namespace {

constexpr float kPi = 3.14159265358979f;

/// The mesh's hull cut down to its extreme points; `allPoints` for outlines
/// whose tips point away from the tested directions (they would sink in).
ItemCollider Hull(const Mesh& mesh, bool allPoints = false) {
  ItemCollider collider;
  collider.shape = ItemCollider::Shape::Hull;
  collider.points = DistinctPositions(mesh);
  if (!allPoints) collider.points = ExtremePoints(collider.points);
  return collider;
}

glm::mat4 At(const glm::vec3& position) { return glm::translate(glm::mat4(1.0f), position); }

/// A crescent: a disc with an offset disc cut away, opening to the right, tipped a little.
std::vector<glm::vec2> CrescentOutline(float outer, float inner, float offset, int steps) {
  // Where the two circles cross, seen from each centre.
  const float crossX = (offset * offset + outer * outer - inner * inner) / (2.0f * offset);
  const float crossY = std::sqrt(std::max(outer * outer - crossX * crossX, 0.0f));
  const float outerFrom = std::atan2(crossY, crossX);
  const float innerFrom = std::atan2(crossY, crossX - offset);
  std::vector<glm::vec2> outline;
  for (int i = 0; i <= steps; ++i) {  // the outer arc, counter-clockwise round the far side
    const float a =
        outerFrom + (2.0f * kPi - 2.0f * outerFrom) * static_cast<float>(i) / static_cast<float>(steps);
    outline.push_back({outer * std::cos(a), outer * std::sin(a)});
  }
  for (int i = steps - 1; i > 0; --i) {  // the inner arc back to the start
    const float a =
        innerFrom + (2.0f * kPi - 2.0f * innerFrom) * static_cast<float>(i) / static_cast<float>(steps);
    outline.push_back({offset + inner * std::cos(a), inner * std::sin(a)});
  }
  const float tip = glm::radians(25.0f);
  for (glm::vec2& p : outline)
    p = {p.x * std::cos(tip) - p.y * std::sin(tip), p.x * std::sin(tip) + p.y * std::cos(tip)};
  return outline;
}

}  // namespace

std::vector<glm::vec3> ExtremePoints(const std::vector<glm::vec3>& points) {
  // One point per direction: a flat face keeps the corners the slanted
  // directions pick on it, enough to stand on, not every point of its rim.
  std::vector<uint8_t> kept(points.size(), 0);
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        if (points.empty() || (x == 0 && y == 0 && z == 0)) continue;
        const glm::vec3 direction(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        size_t farthest = 0;
        for (size_t i = 1; i < points.size(); ++i)
          if (glm::dot(points[i], direction) > glm::dot(points[farthest], direction)) farthest = i;
        kept[farthest] = 1;
      }
  std::vector<glm::vec3> extreme;
  for (size_t i = 0; i < points.size(); ++i)
    if (kept[i]) extreme.push_back(points[i]);
  return extreme;
}

// Colliders come from coarser meshes than the drawn ones: the narrow phase
// walks every hull point, and a heap of 150 items spends most of its frame there.
ItemShape Heart() { return {meshes::Heart(0.8f, 0.3f, 48), Hull(*meshes::Heart(0.8f, 0.3f, 12)), {10.0f, 0.0f}}; }

ItemShape Star() {
  auto mesh = meshes::Star(0.46f, 0.21f, 0.3f);
  return {mesh, Hull(*mesh), {10.0f, 0.0f}};
}

ItemShape Drop() { return {meshes::Drop(0.82f, 0.32f, 32), Hull(*meshes::Drop(0.82f, 0.32f, 10)), {10.0f, 0.0f}}; }

ItemShape Cube() {
  ItemCollider collider;
  collider.shape = ItemCollider::Shape::Box;
  collider.size = glm::vec3(0.66f);
  return {meshes::Box(glm::vec3(0.66f)), collider, {25.0f, 35.0f}};
}

ItemShape Ball() {
  ItemCollider collider;
  collider.shape = ItemCollider::Shape::Sphere;
  collider.radius = 0.38f;
  return {meshes::Sphere(0.38f), collider, {15.0f, 0.0f}};
}

ItemShape Cone() { return {meshes::Cone(0.36f, 0.8f), Hull(*meshes::Cone(0.36f, 0.8f, 12)), {18.0f, 0.0f}}; }

ItemShape Donut() {
  return {meshes::Torus(0.27f, 0.13f), Hull(*meshes::Torus(0.27f, 0.13f, 12, 6)), {55.0f, 0.0f}};
}

ItemShape Pill() {
  ItemCollider collider;
  collider.shape = ItemCollider::Shape::Capsule;
  collider.radius = 0.2f;
  collider.height = 0.8f;
  collider.capsuleAxis = 1;
  return {meshes::Capsule(0.2f, 0.8f), collider, {10.0f, 0.0f}};
}

ItemShape Barrel() {
  return {meshes::Cylinder(0.32f, 0.7f), Hull(*meshes::Cylinder(0.32f, 0.7f, 12)), {25.0f, 0.0f}};
}

ItemShape Moon() {
  auto moon = [](int steps) { return meshes::Extrude(CrescentOutline(0.42f, 0.33f, 0.2f, steps), 0.3f, "Moon"); };
  return {moon(20), Hull(*moon(6), /*allPoints=*/true), {10.0f, 0.0f}};
}

ItemShape Snowman() {
  auto body = [](int segments, int rings) {
    return CombineMeshes({{meshes::Sphere(0.27f, segments, rings), At({0, -0.13f, 0})},
                          {meshes::Sphere(0.19f, segments, rings), At({0, 0.24f, 0})}},
                         "Snowman");
  };
  return {body(24, 16), Hull(*body(10, 6)), {10.0f, 0.0f}};
}

ItemShape Dumbbell() {
  const glm::mat4 bar = glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 0, 1));
  auto mesh = CombineMeshes({{meshes::Sphere(0.2f), At({-0.25f, 0, 0})},
                             {meshes::Sphere(0.2f), At({0.25f, 0, 0})},
                             {meshes::Cylinder(0.08f, 0.5f, 16), bar}},
                            "Dumbbell");
  ItemCollider collider;
  collider.shape = ItemCollider::Shape::Capsule;
  collider.radius = 0.2f;
  collider.height = 0.9f;
  collider.capsuleAxis = 0;
  return {mesh, collider, {20.0f, 20.0f}};
}

}  // namespace korvo::content::shapes
