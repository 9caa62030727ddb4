/*
 * Lets the 3D pass draw into off-screen renderbuffers of a scaled size and then copies the picture
 * to the screen's framebuffer. Prepare comes first: it keeps the buffers while the request is
 * unchanged, and otherwise releases and rebuilds them. PresentToScreen then blits the colour,
 * going through a second, single-sampled framebuffer when the first is multisampled. A zero
 * drawFramebuffer_ means there is no target, which both methods test.
 */
#include "engine/render/scene_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace korvo {
namespace {

// With samples at 0 this call allocates ordinary single-sampled storage, so one helper serves both
// the drawing and the resolve buffers.
unsigned MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  CountGpuResourceCreated();
  return buffer;
}

// Passing 0 for depth leaves that attachment out, as the resolve framebuffer only receives colour.
// The new framebuffer stays bound on return.
unsigned MakeFramebuffer(unsigned color, unsigned depth) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  CountGpuResourceCreated();
  return framebuffer;
}

bool Complete(unsigned framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

SceneTarget::~SceneTarget() {
  if (HasGpuContext()) Release();
}

glm::ivec2 SceneTarget::ScaledSize(glm::ivec2 screen, float scale) {
  // The finite check comes first because std::clamp would pass a NaN through. A 1080x1920 screen
  // at 0.5 gives 540x960, and a scale of 0.1 is raised to 0.25.
  const float s = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f);
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * s)), glm::ivec2(1));
}

bool SceneTarget::Needed(float scale, int samples) {
  // A 1000-pixel probe ignores scales that round back to full size: 0.9 gives 900 and needs the
  // pass, 0.9998 gives 1000 and does not.
  return samples > 1 || ScaledSize({1000, 1000}, scale).x < 1000;
}

bool SceneTarget::Prepare(glm::ivec2 screen, float scale, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The clamped count is what gets compared and stored, so asking for 8 where the limit is 4 still
  // matches on the next call instead of rebuilding each time. A request of 1 or less becomes 0.
  samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  const glm::ivec2 size = ScaledSize(screen, scale);
  if (drawFramebuffer_ && screen == screen_ && size == size_ && samples == samples_) return true;
  if (failed_ && screen == screen_ && size == size_ && samples == samples_) return false;
  Release();
  screen_ = screen;
  size_ = size;
  samples_ = samples;
  // Computed from the rounded size, so it can differ slightly from the requested scale and between
  // the axes.
  scale_ = glm::vec2(size) / glm::vec2(glm::max(screen, glm::ivec2(1)));
  color_ = MakeRenderbuffer(GL_RGBA8, size, samples);
  depth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, samples);
  drawFramebuffer_ = MakeFramebuffer(color_, depth_);
  bool complete = Complete(drawFramebuffer_);
  // Multisampled buffers are always resolved into a plain one first: GL ES (WebGL 2) blits them
  // only to a buffer of their own size and format, which the screen's need not be.
  if (complete && samples > 0) {
    resolveColor_ = MakeRenderbuffer(GL_RGBA8, size, 0);
    resolveFramebuffer_ = MakeFramebuffer(resolveColor_, 0);
    complete = Complete(resolveFramebuffer_);
  }
  // Creating and checking the framebuffers left one of them bound, so the screen's is bound again
  // on success and failure alike.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Error("The scaled 3D target {}x{} ({} samples) could not be created; drawing at full size", size.x,
               size.y, samples);
    // Release keeps screen_, size_ and samples_, which together with failed_ let the next
    // identical request return false early. A different size or sample count tries again.
    Release();
    failed_ = true;
    return false;
  }
  failed_ = false;
  return true;
}

void SceneTarget::PresentToScreen() const {
  if (!drawFramebuffer_) return;
  unsigned source = drawFramebuffer_;
  if (resolveFramebuffer_) {
    // A multisampled buffer resolves only at its own size and format: resolve, then stretch.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFramebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; linear filtering is only used when the picture is really
  // stretched.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen_.x, screen_.y, GL_COLOR_BUFFER_BIT,
                    size_ == screen_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneTarget::Release() {
  const GLuint framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
  const GLuint renderbuffers[] = {color_, depth_, resolveColor_};
  for (GLuint f : framebuffers)
    if (f) glDeleteFramebuffers(1, &f);
  for (GLuint r : renderbuffers)
    if (r) glDeleteRenderbuffers(1, &r);
  // Zeroed names make a repeated Release harmless and turn PresentToScreen into a no-op until
  // Prepare succeeds again.
  drawFramebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

}  // namespace korvo
