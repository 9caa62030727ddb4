/*
 * Supplies the renderer with a mesh and its matrices, and registers with it while enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"
#include "engine/world/game_object.h"

namespace korvo {

Mesh* MeshRenderer::GetMesh() {
  // Looked up until found, then kept.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->mesh.get() : nullptr;
}

void MeshRenderer::Refresh() {
  Transform* transform = GetTransform();
  // The matrices are rebuilt only when the transform's version has moved on.
  if (transform->Version() == version_) return;
  version_ = transform->Version();
  model_ = transform->LocalToWorldMatrix();
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling.
  normal_ = glm::transpose(glm::inverse(glm::mat3(model_)));
}

const glm::mat4& MeshRenderer::ModelMatrix() {
  Refresh();
  return model_;
}

const glm::mat3& MeshRenderer::NormalMatrix() {
  Refresh();
  return normal_;
}

void MeshRenderer::OnEnabled() { GetGameObject()->GetWorld()->Module<Renderer>().Register(this); }
void MeshRenderer::OnDisabled() { GetGameObject()->GetWorld()->Module<Renderer>().Unregister(this); }

}  // namespace korvo
