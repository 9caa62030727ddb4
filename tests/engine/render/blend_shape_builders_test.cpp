// The squash shape made for any mesh: at full weight the mesh is flattened
// onto its lowest point, widened to keep its volume, and its normals still
// face out of the squashed surface.
#include "engine/render/blend_shape_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/mesh_builders.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {

// Applies the squash shape to meshes on the CPU and checks the resulting geometry against the
// expected formulas. Solid pairs a name for failure traces with a builder, so the test gets a
// fresh mesh to add its shape to. The deltas are added in full, as at weight 1, and the moved
// vertices are then measured for bounds, volume and normals. A sphere is compared with the exact
// ellipsoid it should become, and amounts that cannot be squashed must leave the mesh without a
// shape.
struct Solid {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> build;
};

const Solid kSolids[] = {
    {"box",
     [] {
       return meshes::Box({1, 2, 3});
     }},
    {"sphere", [] { return meshes::Sphere(); }},
    {"star", [] { return meshes::Star(); }},
    {"drop", [] { return meshes::Drop(); }},
};

// Sums signed tetrahedra from the origin to each triangle, which gives the enclosed volume of a
// closed, evenly wound mesh wherever the origin lies. The triangle (1,0,0), (0,1,0), (0,0,1) adds
// 1/6. The sign follows the winding, which is why the caller takes the absolute value for its
// tolerance.
double Volume(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices) {
  double volume = 0.0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    volume +=
        glm::dot(positions[indices[i]], glm::cross(positions[indices[i + 1]], positions[indices[i + 2]])) /
        6.0;
  return volume;
}

TEST(BlendShapeBuilders, SquashFlattensOntoTheBottomKeepsTheVolumeAndBendsNormalsWithTheSurface) {
  // Heights shrink by 0.7 and both widths grow by 1/sqrt(0.7), about 1.195; the product of the
  // three factors is 1, so the volume holds.
  constexpr float kAmount = 0.3f;
  for (const Solid& solid : kSolids) {
    SCOPED_TRACE(solid.name);
    const std::shared_ptr<Mesh> mesh = solid.build();
    ASSERT_EQ(meshes::AddSquash(*mesh, kAmount), 0);
    const BlendShape& squash = mesh->GetBlendShape(mesh->GetBlendShapeIndex("Squash"));

    std::vector<glm::vec3> positions = mesh->positions, normals = mesh->normals;
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (size_t i = 0; i < positions.size(); ++i) {
      positions[i] += squash.deltaVertices[i];
      normals[i] += squash.deltaNormals[i];
      low = glm::min(low, positions[i]);
      high = glm::max(high, positions[i]);
    }
    const Bounds& rest = mesh->GetBounds();
    EXPECT_NEAR(low.y, rest.center.y - rest.extents.y, 1e-5f);
    EXPECT_NEAR(high.y - low.y, 2.0f * rest.extents.y * (1.0f - kAmount), 1e-4f);
    EXPECT_NEAR(high.x - low.x, 2.0f * rest.extents.x / std::sqrt(1.0f - kAmount), 1e-4f);
    EXPECT_NEAR((high.z + low.z) * 0.5f, rest.center.z, 1e-4f);
    const double before = Volume(mesh->positions, mesh->indices);
    EXPECT_NEAR(Volume(positions, mesh->indices), before, std::abs(before) * 1e-4);

    // The sum of normal and delta must already be unit length, without normalising it again.
    for (const glm::vec3& n : normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
}

TEST(BlendShapeBuilders, SquashedSphereHasTheNormalsOfItsEllipsoid) {
  constexpr float kAmount = 0.4f, kRadius = 0.5f;
  const std::shared_ptr<Mesh> sphere = meshes::Sphere(kRadius);
  const BlendShape& squash = sphere->GetBlendShape(meshes::AddSquash(*sphere, kAmount));
  // Semi-axes of the squashed sphere: 0.5 x 0.6 = 0.3 upwards and 0.5 / sqrt(0.6), about 0.645,
  // sideways.
  const glm::vec3 axes =
      kRadius * glm::vec3(1.0f / std::sqrt(1.0f - kAmount), 1.0f - kAmount, 1.0f / std::sqrt(1.0f - kAmount));
  // The lowest point stays at -0.5, so the centre sinks to -0.5 + 0.3 = -0.2.
  const glm::vec3 centre{0.0f, -kRadius + axes.y, 0.0f};
  for (size_t i = 0; i < sphere->positions.size(); ++i) {
    const glm::vec3 q = sphere->positions[i] + squash.deltaVertices[i];
    // The gradient of an ellipsoid's equation points along the offset from its centre divided by
    // the squared axes, which gives the exact normal at q.
    const glm::vec3 expected = glm::normalize((q - centre) / (axes * axes));
    ASSERT_GT(glm::dot(sphere->normals[i] + squash.deltaNormals[i], expected), 0.9999f) << i;
  }
}

TEST(BlendShapeBuilders, SquashRefusesAmountsOutsideTheOpenUnitRange) {
  // Both ends are refused: an amount of 1 would divide by zero in the widening. NaN has its own
  // entry because every ordered comparison with it is false, so a plain range test can let it slip
  // through.
  for (float amount : {0.0f, 1.0f, -0.2f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
    auto mesh = meshes::Box();
    korvo::testing::ExpectedErrors log;
    EXPECT_EQ(meshes::AddSquash(*mesh, amount), -1) << amount;
    EXPECT_TRUE(log.Contains(LogType::Error, "squash amount")) << amount;
    EXPECT_EQ(mesh->BlendShapeCount(), 0);
  }
}

}  // namespace
}  // namespace korvo
