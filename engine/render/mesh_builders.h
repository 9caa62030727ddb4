#pragma once
// Procedural meshes with normals and uvs, centred on the origin. Solids of
// revolution stand on the y axis; extruded outlines lie in the xy plane and
// are extruded along z (depth is the full thickness). Sizes in world units.
#include <glm/glm.hpp>
#include <memory>
#include <span>

#include "engine/render/mesh.h"

namespace korvo::meshes {

std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// Height includes the two hemispherical ends.
std::shared_ptr<Mesh> Capsule(float radius = 0.25f, float height = 1.0f, int segments = 24, int rings = 8);
/// Lies in the xz plane.
std::shared_ptr<Mesh> Torus(float majorRadius = 0.35f, float minorRadius = 0.15f, int segments = 32,
                            int sides = 16);
std::shared_ptr<Mesh> Star(float outerRadius = 0.5f, float innerRadius = 0.22f, float depth = 0.2f,
                           int points = 5);
std::shared_ptr<Mesh> Heart(float size = 1.0f, float depth = 0.25f, int steps = 64);
std::shared_ptr<Mesh> Ring(float outerRadius = 0.5f, float innerRadius = 0.3f, float depth = 0.2f,
                           int segments = 48);
std::shared_ptr<Mesh> Drop(float height = 1.0f, float depth = 0.25f, int steps = 48);
/// Any simple polygon (either winding) extruded; corners sharper than 35 degrees get hard edges.
std::shared_ptr<Mesh> Extrude(std::span<const glm::vec2> outline, float depth, const char* name = "Extruded");
/// A surface of revolution about the y axis from a profile of (radius, height)
/// points, bottom to top; a profile that starts or ends on the axis closes
/// there. Corners sharper than 35 degrees get hard edges.
std::shared_ptr<Mesh> Lathe(std::span<const glm::vec2> profile, int segments = 24,
                            const char* name = "Lathe");
/// A round tube swept along a path, with flat caps at both ends. One radius
/// per path point; a shorter list repeats its last radius.
std::shared_ptr<Mesh> Tube(std::span<const glm::vec3> path, std::span<const float> radii, int sides = 12,
                           const char* name = "Tube");
/// A unit quad in the xy plane facing -z (towards a default camera).
std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f));

}  // namespace korvo::meshes
