#pragma once
// MeshFilter holds the mesh of an object; MeshRenderer draws it with a
// material for every camera whose culling mask includes the object's layer.
// A plain MeshRenderer draws the mesh at rest; SkinnedMeshRenderer adds
// blend-shape weights.
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/world/component.h"

namespace korvo {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> sharedMesh) : mesh(std::move(sharedMesh)) {}
  std::shared_ptr<Mesh> mesh;
};

/// Blend shapes one renderer can morph by at once: the shapes with the largest
/// non-zero weights win, the rest are left out (logged once).
inline constexpr int kMaxActiveBlendShapes = 4;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> sharedMaterial) : material(std::move(sharedMaterial)) {}
  MeshRenderer(const MeshRenderer& other)
      : Component(other), material(other.material), activeBlendShapes_(other.activeBlendShapes_) {}

  std::shared_ptr<Material> material;

  /// The mesh of the object's MeshFilter, or null.
  Mesh* GetMesh();
  /// The transform's matrix and its normal matrix, recomputed only when the transform moved.
  const glm::mat4& ModelMatrix();
  const glm::mat3& NormalMatrix();

  void OnEnabled() override;
  void OnDisabled() override;

  /// The weighted shapes the renderer draws, as (shape, weight, shape, weight)
  /// pairs; unused pairs are (-1, 0).
  using ActiveBlendShapes = std::array<glm::vec4, kMaxActiveBlendShapes / 2>;
  const ActiveBlendShapes& GetActiveBlendShapes() const { return activeBlendShapes_; }

 protected:
  static constexpr ActiveBlendShapes kNoBlendShapes{glm::vec4(-1, 0, -1, 0), glm::vec4(-1, 0, -1, 0)};
  ActiveBlendShapes activeBlendShapes_ = kNoBlendShapes;

 private:
  friend class Renderer;
  void Refresh();
  Ref<MeshFilter> filter_;
  glm::mat4 model_{1.0f};
  glm::mat3 normal_{1.0f};
  uint32_t version_ = UINT32_MAX;
  int32_t slot_ = -1;  // index in the renderer's list
};

}  // namespace korvo
