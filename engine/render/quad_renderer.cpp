/*
 * Collects tinted quads on the CPU and draws them with OpenGL as indexed triangles. Initialize
 * creates the GL objects; between Begin and End, Draw appends four vertices per quad and Flush
 * uploads and draws what is pending with the current texture_, clip_ and targetSize_. A change of
 * texture or clip flushes first, so pending quads keep the state they were added under and the
 * submission order holds. Without a shader or GL context, Flush discards the quads.
 */
#include "engine/render/quad_renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"

namespace korvo {

QuadRenderer::~QuadRenderer() {
  // vao_ is 0 when Initialize never got as far as creating GL objects; without a context no GL
  // call can be made.
  if (!vao_ || !HasGpuContext()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteTextures(1, &whiteTexture_);
}

bool QuadRenderer::Initialize(std::string& error) {
  // shader_ doubles as the mark of a finished set-up, so repeated calls create nothing new.
  if (shader_) return true;
  shader_ = Shader::Create("quad", shader_sources::kQuadVertex, shader_sources::kQuadFragment, error);
  if (!shader_) return false;
  targetSizeLocation_ = shader_->Location("uTargetSize");
  shader_->Use();
  // Texture unit 0 is the one Flush binds to; the uniform keeps its value, so setting it once is
  // enough.
  shader_->Set(shader_->Location("uTexture"), 0);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  // The vertex array remembers this binding, which is why Flush can fill and use the index buffer
  // after binding only vao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  whiteTexture_ = CreateWhiteGlTexture();
  vertices_.reserve(4 * 1024);
  return true;
}

void QuadRenderer::Begin(glm::ivec2 targetSize) {
  // An unfinished pass is drawn with its own target size before the state is reset.
  if (drawing_) End();
  drawing_ = true;
  targetSize_ = glm::max(targetSize, glm::ivec2(1));
  texture_ = nullptr;
  clip_.reset();
  vertices_.clear();
}

void QuadRenderer::SetClipRect(std::optional<glm::ivec4> clip) {
  // Setting an equal rectangle must not flush, or it would split a batch for nothing.
  if (clip == clip_) return;
  Flush();
  clip_ = clip;
}

void QuadRenderer::Draw(const glm::vec2 (&corners)[4], const Color& color, const Texture* texture,
                        glm::vec2 uvMin, glm::vec2 uvMax) {
  if (!drawing_) {
    Log::AssertFailure("QuadRenderer.Draw outside Begin/End: the quad is dropped");
    return;
  }
  // A texture without a GL object is drawn as plain colour. Doing this before the comparison lets
  // such quads share a batch with untextured ones.
  if (texture && texture->GlTexture() == 0) texture = nullptr;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  const Color32 c = ToColor32(color);
  vertices_.push_back({corners[0], uvMin, c});
  vertices_.push_back({corners[1], {uvMax.x, uvMin.y}, c});
  vertices_.push_back({corners[2], uvMax, c});
  vertices_.push_back({corners[3], {uvMin.x, uvMax.y}, c});
}

void QuadRenderer::DrawRect(const glm::vec4& rect, const Color& color, const Texture* texture,
                            glm::vec2 uvMin, glm::vec2 uvMax) {
  // The rect (10, 10, 100, 40) gives (10, 10), (110, 10), (110, 50) and (10, 50), the corner order
  // Draw expects.
  const glm::vec2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.z, rect.y},
                                {rect.x + rect.z, rect.y + rect.w},
                                {rect.x, rect.y + rect.w}};
  Draw(corners, color, texture, uvMin, uvMax);
}

void QuadRenderer::Flush() {
  if (vertices_.empty() || !shader_ || !HasGpuContext()) {
    vertices_.clear();
    return;
  }
  const size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (quads > capacityQuads_) {
    // At least doubling keeps reallocation rare: with room for 100 quads, 101 grow it to 200.
    // Indices depend only on the quad's number, so they are rewritten only here.
    capacityQuads_ = std::max(quads, capacityQuads_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityQuads_ * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    std::vector<uint32_t> indices(capacityQuads_ * 6);
    for (size_t q = 0; q < capacityQuads_; ++q) {
      const auto base = static_cast<uint32_t>(q * 4);
      // Two triangles share the diagonal from corner 0 to corner 2; quad 1 has base 4 and gives 4,
      // 5, 6, 4, 6, 7.
      const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    CountGpuResourceCreated();
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, targetSize_.x, targetSize_.y);
  shader_->Use();
  shader_->Set(targetSizeLocation_, glm::vec2(targetSize_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->GlTexture() : whiteTexture_);
  if (clip_) {
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes; a size of 0 hides the whole batch.
    glScissor(clip_->x, clip_->y, std::max(clip_->z, 0), std::max(clip_->w, 0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  drawCalls += 1;
  if (stats_) stats_->drawCalls += 1;
  glBindVertexArray(0);
  vertices_.clear();
}

void QuadRenderer::End() {
  if (!drawing_) return;
  Flush();
  if (HasGpuContext()) {
    // A scissor test left on would also restrict later clears and draws to the last clip
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  }
  drawing_ = false;
}

}  // namespace korvo
