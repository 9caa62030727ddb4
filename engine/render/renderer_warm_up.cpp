// The renderer's pipeline bookkeeping and its warm-up under the loading cover:
// each draw notes its (program, state, target) triple, and while a cover hides
// the screen the scene is drawn once more whenever it changed, with one
// zero-sized draw for every triple its batches may need later in play (an item
// fading out blends, a picked one gets an outline, a match throws particles,
// a goal picture draws the items into a texture).
#include "engine/render/gl_api.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace korvo {

bool Renderer::WarmUpDue() const { return sceneVersion_ != warmedVersion_ || quality_ != warmedQuality_; }

uint32_t Renderer::BatchState(const Material& material, bool blended) const {
  const Texture* texture = material.mainTexture.get();
  uint32_t state = blended ? kPipelineBlended : 0u;
  if (texture && texture->GlTexture()) state |= kPipelineTextured;
  return state;
}

void Renderer::NotePipeline(const Shader& shader, uint32_t state, bool cameraTarget) {
  if (cameraTarget) state |= targetBits_;
  if (pipelines_.Note(shader.Program(), state)) stats_.pipelinesFirstUsed += 1;
}

void Renderer::DrawWarmUpBatch(const Batch& batch, const glm::mat4& viewProjection, bool blended) {
  const MeshShader& program = batch.material->shader == ShaderKind::Unlit ? unlit_ : lit_;
  const Shader& s = *program.shader;
  s.Use();
  s.Set(program.viewProjection, viewProjection);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  const Texture* texture = batch.material->mainTexture.get();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture && texture->GlTexture() ? texture->GlTexture() : whiteTexture_);
  BindBlendShapes(program, *batch.mesh);
  glBindVertexArray(batch.mesh->VertexArray());
  BindInstanceAttributes(warmInstance_);
  glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, 1);
  NotePipeline(s, BatchState(*batch.material, blended));
  stats_.drawCalls += 1;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::WarmUpBatches(const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const Batch& batch : batches_) {
    if (!batch.mesh->Upload()) continue;
    const MeshShader& program = batch.material->shader == ShaderKind::Unlit ? unlit_ : lit_;
    for (bool blended : {false, true})
      if (!pipelines_.Seen(program.shader->Program(), BatchState(*batch.material, blended) | targetBits_))
        DrawWarmUpBatch(batch, viewProjection, blended);
  }
}

void Renderer::WarmUpPipelines(const glm::mat4& viewProjection, const glm::vec2& viewport) {
  WarmUpBatches(viewProjection);
  const Batch& any = batches_.front();
  const bool outlines = !quality_ || quality_->outlines;
  if (outlines && any.mesh->Upload() &&
      !pipelines_.Seen(outline_.shader->Program(), kPipelineCullFront | targetBits_)) {
    const Shader& s = *outline_.shader;
    s.Use();
    s.Set(outline_.viewProjection, viewProjection);
    s.Set(outline_.viewportSize, viewport);
    glCullFace(GL_FRONT);
    BindBlendShapes(outline_, *any.mesh);
    glBindVertexArray(any.mesh->VertexArray());
    BindInstanceAttributes(warmInstance_);
    glDrawElementsInstanced(GL_TRIANGLES, any.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, 1);
    NotePipeline(s, kPipelineCullFront);
    stats_.drawCalls += 1;
    glCullFace(GL_BACK);
  }
  // Pictures of the items (the goals') are drawn into textures later: their formats too.
  if (targetBits_ != kPipelineTexture) {
    if (!warmTarget_) warmTarget_ = std::make_unique<RenderTexture>(4, 4);
    if (warmTarget_->Create()) {
      const uint32_t cameraBits = targetBits_;
      glBindFramebuffer(GL_FRAMEBUFFER, warmTarget_->Framebuffer());
      glViewport(0, 0, 4, 4);
      targetBits_ = kPipelineTexture;
      WarmUpBatches(viewProjection);
      targetBits_ = cameraBits;
    }
  }
  glBindVertexArray(0);
}

}  // namespace korvo
