#pragma once
// MeshFilter holds the mesh of an object; MeshRenderer draws it with a
// material for every camera whose culling mask includes the object's layer.
#include <memory>

#include <glm/glm.hpp>

#include "engine/world/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace korvo {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> sharedMesh) : mesh(std::move(sharedMesh)) {}
  std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> sharedMaterial) : material(std::move(sharedMaterial)) {}
  MeshRenderer(const MeshRenderer& other) : Component(other), material(other.material) {}

  std::shared_ptr<Material> material;

  /// The mesh of the object's MeshFilter, or null.
  Mesh* GetMesh();
  /// The transform's matrix and its normal matrix, recomputed only when the transform moved.
  const glm::mat4& ModelMatrix();
  const glm::mat3& NormalMatrix();

  void OnEnabled() override;
  void OnDisabled() override;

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
