/*
 * Merges placed meshes into one vertex and index list, and reduces a mesh to its distinct points.
 * CombineMeshes appends part after part, moving each into compound space and shifting its indices
 * past the vertices already there. Both overloads end in the span version.
 */
#include "content/items/compound_mesh.h"

#include <algorithm>

#include "content/items/kind_palette.h"

namespace korvo::content {

std::shared_ptr<Mesh> CombineMeshes(std::initializer_list<MeshPart> parts, const char* name) {
  return CombineMeshes(std::span<const MeshPart>(parts.begin(), parts.size()), name);
}

std::shared_ptr<Mesh> CombineMeshes(std::span<const MeshPart> parts, const char* name) {
  auto combined = std::make_shared<Mesh>(name);
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    // Indices in a part count from its own first vertex; after a part of 100 vertices, index 3 of
    // the next becomes 103.
    const auto base = static_cast<uint32_t>(combined->positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale, so a placement must
    // not scale an axis to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.placement)));
    // A mirroring placement turns triangles inside out; flip them back.
    const bool mirrored = glm::determinant(glm::mat3(part.placement)) < 0.0f;
    const Mesh& mesh = *part.mesh;
    // Missing normals become straight up and missing uvs zero, which keeps the three arrays the
    // same length.
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      combined->positions.push_back(glm::vec3(part.placement * glm::vec4(mesh.positions[i], 1.0f)));
      const glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
      combined->normals.push_back(glm::normalize(normalMatrix * normal));
      if (part.paint >= 0)
        combined->uvs.push_back(PaletteUv(part.paint));
      else
        combined->uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f));
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      combined->indices.push_back(base + mesh.indices[i]);
      combined->indices.push_back(base + mesh.indices[i + (mirrored ? 2 : 1)]);
      combined->indices.push_back(base + mesh.indices[i + (mirrored ? 1 : 2)]);
    }
  }
  combined->MarkChanged();
  return combined;
}

std::vector<glm::vec3> DistinctPositions(const Mesh& mesh) {
  std::vector<glm::vec3> points = mesh.positions;
  const auto less = [](const glm::vec3& a, const glm::vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
  };
  // std::unique compares neighbours, so equal points must be sorted next to each other first.
  std::sort(points.begin(), points.end(), less);
  points.erase(
      std::unique(points.begin(), points.end(),
                  [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-5f; }),
      points.end());
  return points;
}

}  // namespace korvo::content
