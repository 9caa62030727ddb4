/*
 * Supplies the matrices, point sets and collider parts that item shapes are assembled from.
 * Nothing here keeps state: the functions return new values, except Scatter, which appends to the
 * caller's list and uses Facing to stand each copy on its normal.
 */
#include "content/items/shape_parts.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace korvo::content::shapes {

glm::mat4 Place(const glm::vec3& position, const glm::vec3& degrees, const glm::vec3& scale) {
  const glm::vec3 r = glm::radians(degrees);
  // Matrices apply from right to left: scale first, along the mesh's own axes, then the turns
  // about x, y and z, then the move. A scale given with a turn therefore refers to the mesh before
  // it is turned.
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), r.z, glm::vec3(0, 0, 1)) *
                         glm::rotate(glm::mat4(1.0f), r.y, glm::vec3(0, 1, 0)) *
                         glm::rotate(glm::mat4(1.0f), r.x, glm::vec3(1, 0, 0));
  return glm::translate(glm::mat4(1.0f), position) * turn * glm::scale(glm::mat4(1.0f), scale);
}

glm::mat4 Facing(const glm::vec3& position, const glm::vec3& direction, const glm::vec3& scale) {
  // The direction may have any length but not zero, which cannot be normalised.
  const glm::vec3 up = glm::normalize(direction);
  // The cross product below shrinks to nothing when both vectors line up, so directions within
  // about 18 degrees of vertical take the x axis as helper.
  const glm::vec3 helper = std::abs(up.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, up));
  // This order gives a right-handed basis, so the placed mesh is turned and not mirrored.
  const glm::vec3 z = glm::cross(x, up);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0.0f);
  m[1] = glm::vec4(up, 0.0f);
  m[2] = glm::vec4(z, 0.0f);
  m[3] = glm::vec4(position, 1.0f);
  return m * glm::scale(glm::mat4(1.0f), scale);
}

void Scatter(std::vector<MeshPart>& parts, const std::shared_ptr<Mesh>& mesh,
             std::span<const glm::vec3> points, std::span<const glm::vec3> normals, int paint) {
  // Stops at the shorter of the two lists. The parts share one mesh through its pointer.
  for (size_t i = 0; i < points.size() && i < normals.size(); ++i)
    parts.push_back({mesh, Facing(points[i], normals[i]), paint});
}

std::shared_ptr<Mesh> Faceted(const Mesh& mesh) {
  auto out = std::make_shared<Mesh>(mesh.Name());
  // One or two indices left over after the last whole triangle are ignored.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                    c = mesh.positions[mesh.indices[t + 2]];
    // The normal follows the corners' winding. All three corners get it, so shading does not blend
    // across an edge.
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) {
      const uint32_t i = mesh.indices[t + k];
      out->positions.push_back(mesh.positions[i]);
      out->normals.push_back(normal);
      out->uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f));
      // Corners are not shared, so the new indices simply count up: 0, 1, 2 and on.
      out->indices.push_back(static_cast<uint32_t>(out->positions.size() - 1));
    }
  }
  out->MarkChanged();
  return out;
}

std::vector<glm::vec3> FrustumPoints(float bottomRadius, float bottomY, float topRadius, float topY,
                                     int sides) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < sides; ++i) {
    // The angle stops one step short of a full turn, so the first point is not repeated. Points
    // come in pairs, bottom then top.
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    points.push_back({bottomRadius * std::cos(a), bottomY, bottomRadius * std::sin(a)});
    points.push_back({topRadius * std::cos(a), topY, topRadius * std::sin(a)});
  }
  return points;
}

std::vector<glm::vec3> SpreadDirections(int count) {
  std::vector<glm::vec3> directions;
  // The golden angle, about 137.5 degrees: turning by it each time keeps neighbouring points from
  // lining up in columns.
  const float golden = kPi * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < count; ++i) {
    // Equal steps in height cut a sphere into bands of equal area, which keeps the spread even.
    // The half step stays off the poles: a count of 4 gives 0.75, 0.25, -0.25 and -0.75.
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // The max keeps a rounding error from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float a = golden * static_cast<float>(i);
    directions.push_back({r * std::cos(a), y, r * std::sin(a)});
  }
  return directions;
}

std::vector<glm::vec2> ArcPoints(const glm::vec2& centre, float radius, float from, float to, int steps) {
  std::vector<glm::vec2> points;
  // Both ends are included, so there are steps + 1 points; steps must be at least 1 because it
  // divides.
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

std::vector<glm::vec3> SlabPoints(std::span<const glm::vec2> outline, float depth) {
  std::vector<glm::vec3> points;
  for (const glm::vec2& p : outline)
    for (float z : {-0.5f * depth, 0.5f * depth}) points.push_back({p, z});
  return points;
}

std::vector<ColliderPart> RoundPrism(float radius, float height, int boxes, const glm::vec3& center) {
  // Each box spans the circle's width one way and the flats of the polygon the other.
  const float side = 2.0f * radius * std::cos(kPi / static_cast<float>(2 * boxes));
  std::vector<ColliderPart> parts;
  // A square looks the same after 90 degrees, so the turns share out only a quarter turn. Two
  // boxes stand at 0 and 45 degrees, each 1.414 radii wide with its corners on the circle. One box
  // would get a width of zero, so pass two or more.
  for (int i = 0; i < boxes; ++i)
    parts.push_back(ColliderPart::Box({side, height, side}, center)
                        .Turned({0.0f, 90.0f * static_cast<float>(i) / static_cast<float>(boxes), 0.0f}));
  return parts;
}

ItemCollider Collider(std::initializer_list<ColliderPart> parts) {
  return ItemCollider{std::vector<ColliderPart>(parts)};
}

}  // namespace korvo::content::shapes
