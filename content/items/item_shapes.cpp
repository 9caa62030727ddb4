#include "content/items/item_shapes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/items/compound_mesh.h"
#include "content/items/shape_parts.h"
#include "engine/render/mesh_builders.h"

namespace korvo::content::shapes {
namespace {

ItemCollider Hull(const Mesh& mesh) { return Collider({ColliderPart::Hull(DistinctPositions(mesh))}); }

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

// Colliders come from coarser meshes than the drawn ones: the narrow phase
// walks every hull point, and a heap of 150 items spends most of its frame there.
ItemShape Heart() {
  return {meshes::Heart(0.8f, 0.3f, 48), Hull(*meshes::Heart(0.8f, 0.3f, 12)), {10.0f, 0.0f}, {}};
}

ItemShape Star() {
  constexpr float kOuter = 0.46f, kInner = 0.21f, kDepth = 0.3f;
  // One small hull per arm (centre, the two inner corners beside it, its tip), so that the gaps stay open.
  auto corner = [](int i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? kOuter : kInner;
    return glm::vec2(r * std::cos(a), r * std::sin(a));
  };
  ItemCollider arms;
  for (int arm = 0; arm < 5; ++arm) {
    const glm::vec2 outline[] = {{0.0f, 0.0f}, corner(2 * arm - 1), corner(2 * arm), corner(2 * arm + 1)};
    arms.parts.push_back(ColliderPart::Hull(SlabPoints(outline, kDepth)));
  }
  return {meshes::Star(kOuter, kInner, kDepth), arms, {10.0f, 0.0f}, {}};
}

ItemShape Drop() {
  return {meshes::Drop(0.82f, 0.32f, 32), Hull(*meshes::Drop(0.82f, 0.32f, 10)), {10.0f, 0.0f}, {}};
}

ItemShape Cube() {
  return {meshes::Box(glm::vec3(0.66f)), Collider({ColliderPart::Box(glm::vec3(0.66f))}), {25.0f, 35.0f}, {}};
}

ItemShape Ball() { return {meshes::Sphere(0.38f), Collider({ColliderPart::Ball(0.38f)}), {15.0f, 0.0f}, {}}; }

ItemShape Cone() {
  return {meshes::Cone(0.36f, 0.8f), Hull(*meshes::Cone(0.36f, 0.8f, 12)), {18.0f, 0.0f}, {}};
}

ItemShape Donut() {
  return {meshes::Torus(0.27f, 0.13f), Hull(*meshes::Torus(0.27f, 0.13f, 12, 6)), {55.0f, 0.0f}, {}};
}

ItemShape Pill() {
  return {meshes::Capsule(0.2f, 0.8f), Collider({ColliderPart::Capsule(0.2f, 0.8f, 1)}), {10.0f, 0.0f}, {}};
}

ItemShape Barrel() {
  return {meshes::Cylinder(0.32f, 0.7f), Hull(*meshes::Cylinder(0.32f, 0.7f, 12)), {25.0f, 0.0f}, {}};
}

ItemShape Moon() {
  auto moon = [](int steps) {
    return meshes::Extrude(CrescentOutline(0.42f, 0.33f, 0.2f, steps), 0.3f, "Moon");
  };
  return {moon(20), Hull(*moon(6)), {10.0f, 0.0f}, {}};
}

ItemShape Snowman() {
  auto body = [](int segments, int rings) {
    return CombineMeshes({{meshes::Sphere(0.27f, segments, rings), At({0, -0.13f, 0})},
                          {meshes::Sphere(0.19f, segments, rings), At({0, 0.24f, 0})}},
                         "Snowman");
  };
  return {body(24, 16), Hull(*body(10, 6)), {10.0f, 0.0f}, {}};
}

ItemShape Dumbbell() {
  const glm::mat4 bar = glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(0, 0, 1));
  auto mesh = CombineMeshes({{meshes::Sphere(0.2f), At({-0.25f, 0, 0})},
                             {meshes::Sphere(0.2f), At({0.25f, 0, 0})},
                             {meshes::Cylinder(0.08f, 0.5f, 16), bar}},
                            "Dumbbell");
  return {mesh, Collider({ColliderPart::Capsule(0.2f, 0.9f, 0)}), {20.0f, 20.0f}, {}};
}

}  // namespace korvo::content::shapes
