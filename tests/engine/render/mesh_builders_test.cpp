// Every procedural mesh must be well formed, face outwards and wind the way
// the renderer culls; a wrong winding shows up only as a missing or inside-out
// object on screen, so it is checked here on the CPU.
#include "engine/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace korvo {
namespace {

struct Builder {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> build;
};

const Builder kBuilders[] = {
    {"box",
     [] {
       return meshes::Box({1, 2, 3});
     }},
    {"sphere", [] { return meshes::Sphere(); }},
    {"cylinder", [] { return meshes::Cylinder(); }},
    {"cone", [] { return meshes::Cone(); }},
    {"capsule", [] { return meshes::Capsule(); }},
    {"torus", [] { return meshes::Torus(); }},
    {"star", [] { return meshes::Star(); }},
    {"heart", [] { return meshes::Heart(); }},
    {"ring", [] { return meshes::Ring(); }},
    {"drop", [] { return meshes::Drop(); }},
    {"lathe",  // closed at both ends, with a hard rim
     [] {
       const glm::vec2 profile[] = {{0, -0.5f}, {0.4f, -0.5f}, {0.5f, 0.0f}, {0.3f, 0.4f}, {0, 0.5f}};
       return meshes::Lathe(profile);
     }},
    {"tube",  // bent and tapering
     [] {
       const glm::vec3 path[] = {{-0.5f, 0, 0}, {0, 0.2f, 0.05f}, {0.5f, 0, 0}};
       const float radii[] = {0.1f, 0.2f, 0.05f};
       return meshes::Tube(path, radii);
     }},
};

TEST(MeshBuilders, WellFormedOutwardFacingClosedSolids) {
  for (const Builder& builder : kBuilders) {
    SCOPED_TRACE(builder.name);
    const std::shared_ptr<Mesh> mesh = builder.build();
    ASSERT_FALSE(mesh->positions.empty());
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (const glm::vec3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    double volume = 0.0;
    int against = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
      ASSERT_LT(std::max({a, b, c}), mesh->positions.size());
      const glm::vec3 &pa = mesh->positions[a], &pb = mesh->positions[b], &pc = mesh->positions[c];
      const glm::vec3 face = glm::cross(pb - pa, pc - pa);
      if (glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]) <= 0.0f) ++against;
      volume += glm::dot(pa, glm::cross(pb, pc)) / 6.0;
    }
    EXPECT_EQ(against, 0) << "triangles wound against their normals";
    // Outward winding encloses a positive volume.
    EXPECT_GT(volume, 0.0);
    // Centred on the origin.
    EXPECT_LT(glm::length(mesh->GetBounds().center), 0.2f);
  }
}

TEST(MeshBuilders, BoxAndSphereHaveTheirSizes) {
  const auto box = meshes::Box({1, 2, 3});
  EXPECT_EQ(box->GetBounds().extents, glm::vec3(0.5f, 1, 1.5f));
  EXPECT_EQ(box->TriangleCount(), 12);
  const auto sphere = meshes::Sphere(2.0f);
  for (size_t i = 0; i < sphere->positions.size(); ++i) {
    EXPECT_NEAR(glm::length(sphere->positions[i]), 2.0f, 1e-4f);
    EXPECT_GT(glm::dot(sphere->normals[i], sphere->positions[i]), 0.0f);
  }
}

TEST(MeshBuilders, LatheRevolvesItsProfileAndTubeFollowsItsPath) {
  const glm::vec2 profile[] = {{0, -0.5f}, {0.4f, -0.5f}, {0.4f, 0.5f}, {0, 0.5f}};  // a cylinder
  const auto lathe = meshes::Lathe(profile, 16);
  for (size_t i = 0; i < lathe->positions.size(); ++i) {
    const glm::vec3 p = lathe->positions[i];
    const float radius = glm::length(glm::vec2(p.x, p.z));
    EXPECT_TRUE(std::abs(radius - 0.4f) < 1e-4f || radius < 1e-4f);
    // Hard edges at the rims: side normals point sideways, cap normals along the axis.
    const glm::vec3 n = lathe->normals[i];
    EXPECT_TRUE(std::abs(n.y) < 1e-4f || std::abs(std::abs(n.y) - 1.0f) < 1e-4f) << n.x << " " << n.y;
  }
  EXPECT_EQ(lathe->GetBounds().extents, glm::vec3(0.4f, 0.5f, 0.4f));

  const glm::vec3 path[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const float radius[] = {0.1f};
  const auto tube = meshes::Tube(path, radius, 8);
  // The walls keep one radius round the path (the bend does not pinch them); flat caps end it.
  const glm::vec3 low = tube->GetBounds().center - tube->GetBounds().extents;
  const glm::vec3 high = tube->GetBounds().center + tube->GetBounds().extents;
  EXPECT_NEAR(low.x, 0.0f, 1e-4f);
  EXPECT_NEAR(high.x, 1.1f, 0.02f);
  EXPECT_NEAR(low.y, -0.1f, 0.02f);
  EXPECT_NEAR(high.y, 1.0f, 1e-4f);
  EXPECT_NEAR(high.z, 0.1f, 0.02f);
  const float none[] = {0.1f};
  EXPECT_TRUE(meshes::Tube(std::span<const glm::vec3>(path, 1), none)->indices.empty());
}

TEST(MeshBuilders, ExtrudeAcceptsEitherWindingAndRejectsTooFewPoints) {
  const glm::vec2 clockwise[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const auto mesh = meshes::Extrude(clockwise, 0.5f);
  // Two caps of two triangles and four walls of two.
  EXPECT_EQ(mesh->TriangleCount(), 12);
  const glm::vec2 line[] = {{0, 0}, {1, 0}};
  EXPECT_TRUE(meshes::Extrude(line, 0.5f)->indices.empty());
}

}  // namespace
}  // namespace korvo
