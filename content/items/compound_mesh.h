#pragma once
// One mesh made of several placed meshes, so that a compound look keeps one
// renderer, one material and one outline.
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace korvo::content {

struct MeshPart {
  std::shared_ptr<Mesh> mesh;
  glm::mat4 placement{1.0f};  // part space to compound space
  int paint = -1;             // palette cell its uvs point at (see kind_palette.h); -1 keeps its uvs
};

/// The parts' triangles in one mesh; normals follow each placement.
std::shared_ptr<Mesh> CombineMeshes(std::span<const MeshPart> parts, const char* name);
std::shared_ptr<Mesh> CombineMeshes(std::initializer_list<MeshPart> parts, const char* name);

/// The distinct vertex positions of a mesh (for hull colliders).
std::vector<glm::vec3> DistinctPositions(const Mesh& mesh);

}  // namespace korvo::content
