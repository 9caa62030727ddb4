/*
 * Derives a squash shape from the mesh's positions, normals and bounds in one pass, storing for
 * each vertex the difference between its squashed and its resting state, then hands both arrays to
 * the mesh.
 */
#include "engine/render/blend_shape_builders.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace korvo::meshes {

int AddSquash(Mesh& mesh, float amount, std::string name) {
  // The negated range also refuses NaN; an amount of 1 would divide by zero below.
  if (!(amount > 0.0f && amount < 1.0f)) {
    Log::Error("Mesh '{}': squash amount {} refused: it must lie between 0 and 1", mesh.Name(), amount);
    return -1;
  }
  const Bounds& bounds = mesh.GetBounds();
  const float bottom = bounds.center.y - bounds.extents.y;
  // For amount 0.36 this is (1.25, 0.64, 1.25), whose product is 1.
  const glm::vec3 scale{1.0f / std::sqrt(1.0f - amount), 1.0f - amount, 1.0f / std::sqrt(1.0f - amount)};
  const glm::vec3 pivot{bounds.center.x, bottom, bounds.center.z};

  std::vector<glm::vec3> deltaVertices(mesh.positions.size());
  std::vector<glm::vec3> deltaNormals(mesh.positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    deltaVertices[i] = pivot + (p - pivot) * scale - p;
    // Vertices without a normal keep the zero delta.
    if (i >= mesh.normals.size()) continue;
    // Normals transform by the inverse scale, then keep unit length.
    const glm::vec3 bent = mesh.normals[i] / scale;
    if (glm::length(bent) > 0.0f) deltaNormals[i] = glm::normalize(bent) - mesh.normals[i];
  }
  return mesh.AddBlendShape(std::move(name), std::move(deltaVertices), std::move(deltaNormals));
}

}  // namespace korvo::meshes
