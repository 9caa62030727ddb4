#pragma once
// The Bullet shapes behind the primitive colliders, built at a world scale,
// shared by the single-shape colliders and CompoundCollider. Each returns null
// and says why in `reason` when the scale leaves the shape degenerate.
// Internal to engine/physics.
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>

class btCollisionShape;

namespace korvo::physics_detail {

std::unique_ptr<btCollisionShape> BuildBoxShape(const glm::vec3& size, const glm::vec3& scale,
                                                std::string& reason);
/// Under a non-uniform scale the largest axis sets the radius.
std::unique_ptr<btCollisionShape> BuildSphereShape(float radius, const glm::vec3& scale, std::string& reason);
/// Height end to end, caps included; axis 0 = x, 1 = y, 2 = z.
std::unique_ptr<btCollisionShape> BuildCapsuleShape(float radius, float height, int axis,
                                                    const glm::vec3& scale, std::string& reason);
std::unique_ptr<btCollisionShape> BuildHullShape(std::span<const glm::vec3> points, const glm::vec3& scale,
                                                 std::string& reason);
/// The thickness of a point set in its thinnest direction, roughly (0 for flat sets).
float HullThickness(std::span<const glm::vec3> points);

}  // namespace korvo::physics_detail
