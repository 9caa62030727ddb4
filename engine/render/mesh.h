#pragma once
// Mesh: triangles on the CPU (positions, normals, uvs, 32-bit indices) and
// their copy on the GPU, uploaded when first drawn after a change. Shared
// between renderers through std::shared_ptr. Blend shapes (morph targets)
// ride along; renderers that carry weights (SkinnedMeshRenderer) morph it.
//
// Winding: seen from outside, a triangle's corners (a, b, c) satisfy
// cross(b - a, c - a) . normal > 0; with the engine's left-handed view that is
// clockwise on screen, and the renderer culls accordingly.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/blend_shapes.h"

namespace korvo {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half sizes
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position
  std::vector<glm::vec2> uvs;      // one per position (missing ones read as 0)
  std::vector<uint32_t> indices;   // triangles

  /// Call after editing the arrays: recomputes the bounds and re-uploads on next draw.
  void MarkChanged();
  const Bounds& GetBounds() const { return bounds_; }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  /// Fills smooth normals from the triangles (area weighted).
  void RecalculateNormals();

  /// Adds a morph target: one position delta per vertex and one normal delta
  /// per vertex (or none). Its index, or -1 (logged, nothing added) when the
  /// counts do not match the vertices or the name is empty or taken.
  int AddBlendShape(std::string name, std::vector<glm::vec3> deltaVertices,
                    std::vector<glm::vec3> deltaNormals = {});
  void ClearBlendShapes();
  int BlendShapeCount() const { return blendShapes_.Count(); }
  /// -1 when the mesh has no shape of that name.
  int GetBlendShapeIndex(std::string_view name) const { return blendShapes_.IndexOf(name); }
  const BlendShape& GetBlendShape(int index) const { return blendShapes_.At(index); }
  /// The shapes as the GPU has them (after Upload): delta texture and count.
  const BlendShapes& GpuBlendShapes() const { return blendShapes_; }

  /// Uploads when changed; false when the mesh is empty or malformed (logged once).
  bool Upload();
  /// The vertex array with the mesh attributes bound (after Upload).
  unsigned VertexArray() const { return vao_; }
  int IndexCount() const { return static_cast<int>(indices.size()); }

 private:
  std::string name_;
  Bounds bounds_;
  BlendShapes blendShapes_;
  unsigned vao_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  size_t uploadedVertices_ = 0;
  size_t uploadedIndices_ = 0;
  bool dirty_ = true;
  bool reportedBad_ = false;
};

}  // namespace korvo
