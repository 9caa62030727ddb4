#pragma once
// Small pieces the item shapes are put together from: placements, painted
// parts, outlines and point sets for colliders. Sizes in item units (an item
// is about kItemSize across).
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "content/items/compound_mesh.h"
#include "content/items/item_kind.h"
#include "engine/physics/compound_collider.h"

namespace korvo::content::shapes {

inline constexpr float kPi = 3.14159265358979f;

/// Moves to `position`, turned by Euler angles in degrees (x, then y, then z), scaled.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& degrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

/// The same mesh placed at many points, each part facing out along `normals` (its +y there).
void Scatter(std::vector<MeshPart>& parts, const std::shared_ptr<Mesh>& mesh,
             std::span<const glm::vec3> points, std::span<const glm::vec3> normals, int paint);

/// A placement whose +y points along `direction`.
glm::mat4 Facing(const glm::vec3& position, const glm::vec3& direction,
                 const glm::vec3& scale = glm::vec3(1.0f));

/// Every triangle with its own corners and face normal: cut facets.
std::shared_ptr<Mesh> Faceted(const Mesh& mesh);

/// Points round two rings about the y axis (a frustum), for a small hull.
std::vector<glm::vec3> FrustumPoints(float bottomRadius, float bottomY, float topRadius, float topY,
                                     int sides = 8);

/// Evenly spread directions on a sphere (a Fibonacci spiral), for seeds and spots.
std::vector<glm::vec3> SpreadDirections(int count);

/// A circular arc of points in the xy plane about `centre`, angles in radians.
std::vector<glm::vec2> ArcPoints(const glm::vec2& centre, float radius, float from, float to, int steps);

/// An outline in the xy plane at both faces of a slab `depth` thick, for a small hull.
std::vector<glm::vec3> SlabPoints(std::span<const glm::vec2> outline, float depth);

/// Boxes turned about y that together make a many-sided prism (a round body that does not roll).
std::vector<ColliderPart> RoundPrism(float radius, float height, int boxes,
                                     const glm::vec3& center = glm::vec3(0.0f));

ItemCollider Collider(std::initializer_list<ColliderPart> parts);

}  // namespace korvo::content::shapes
