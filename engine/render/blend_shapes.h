#pragma once
// BlendShapes: a mesh's morph targets. Each shape moves every vertex by a
// position delta and bends its normal by a normal delta, scaled by a weight
// that the drawing renderer carries (1 = the full delta; not clamped, so
// eases may overshoot). On the GPU all shapes of a mesh sit in one RGBA32F
// texture, two texels per vertex and shape (position delta, normal delta),
// row-major kTextureWidth texels wide; the mesh shaders read it by vertex id.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace korvo {

struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaVertices;  // world units, one per mesh vertex
  std::vector<glm::vec3> deltaNormals;   // one per mesh vertex, or none (normals stay)
};

class BlendShapes {
 public:
  /// Texels per row of the delta texture.
  static constexpr int kTextureWidth = 1024;

  BlendShapes() = default;
  ~BlendShapes();
  BlendShapes(const BlendShapes&) = delete;
  BlendShapes& operator=(const BlendShapes&) = delete;

  /// The new shape's index, or -1 (logged, nothing added) for an empty or
  /// repeated name or delta arrays that do not have one entry per vertex.
  int Add(std::string_view meshName, size_t vertexCount, BlendShape shape);
  void Clear();
  int Count() const { return static_cast<int>(shapes_.size()); }
  /// -1 when no shape has that name.
  int IndexOf(std::string_view name) const;
  const BlendShape& At(int index) const { return shapes_[static_cast<size_t>(index)]; }
  /// The vertices changed: upload again on the next draw.
  void MarkChanged();

  /// Uploads when changed. Shapes whose vertex count no longer matches the
  /// mesh are not drawn (logged once per change); then no shape is uploaded.
  void Upload(std::string_view meshName, size_t vertexCount);
  /// The delta texture, 0 while no shape is on the GPU.
  unsigned Texture() const { return texture_; }
  /// Shapes on the GPU (0 when none, or they could not be uploaded).
  int UploadedCount() const { return uploaded_; }
  /// The vertices per shape on the GPU.
  int UploadedVertices() const { return uploadedVertices_; }

 private:
  bool FitsOnGpu(std::string_view meshName, size_t vertexCount) const;

  std::vector<BlendShape> shapes_;
  unsigned texture_ = 0;
  glm::ivec2 textureSize_{0};
  int uploaded_ = 0;
  int uploadedVertices_ = 0;
  bool dirty_ = true;
};

}  // namespace korvo
