/*
 * Manages an off-screen framebuffer with a colour texture and optional depth and stencil, and
 * makes it the target of drawing. The GL objects are created on demand, since SetActive calls
 * Create before binding. The Renderer module records which texture is active; Active reads that
 * record, and the scoped class uses it to put the previous target back.
 */
#include "engine/render/render_texture.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"
#include "engine/world/world.h"

namespace korvo {

RenderTexture::RenderTexture(int width, int height, bool depth) : hasDepth_(depth) {
  width_ = width;
  height_ = height;
}

RenderTexture::~RenderTexture() {
  // The renderer is told before the GL objects go. With no current world or no renderer there is
  // nobody to tell.
  if (World* world = World::CurrentOrNull())
    if (Renderer* renderer = world->FindModule<Renderer>()) renderer->Forget(this);
  Release();
}

bool RenderTexture::Create() {
  if (IsCreated()) return true;
  // A failure with a context present is remembered, so repeated calls neither retry nor log the
  // same error again.
  if (failed_) return false;
  std::string error;
  GLint maxSize = 0;
  // maxSize stays 0 without a context; the first branch below catches that case before the size
  // limit is compared.
  if (HasGpuContext()) glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (!HasGpuContext()) {
    error = fmt::format("RenderTexture {}x{} cannot be created: no OpenGL context", width_, height_);
  } else if (width_ <= 0 || height_ <= 0) {
    error = fmt::format("RenderTexture {}x{} refused: width and height must be at least 1 pixel", width_,
                        height_);
  } else if (width_ > maxSize || height_ > maxSize) {
    error = fmt::format("RenderTexture {}x{} refused: the driver allows at most {}x{}", width_, height_,
                        maxSize, maxSize);
  }
  if (error.empty()) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    ApplySampling();
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (hasDepth_) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      // Depth and stencil share one packed buffer, hence the combined attachment point.
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CountGpuResourceCreated();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      error = fmt::format("RenderTexture {}x{} refused: framebuffer incomplete (status 0x{:x})", width_,
                          height_, status);
      // Frees the partly built objects; error is already set, so the failure path below still
      // runs.
      Release();
    }
  }
  if (error.empty()) return true;
  failed_ = HasGpuContext();  // without a context a later try may succeed
  Log::Error("{}", error);
  if (World* world = World::CurrentOrNull()) world->Module<Renderer>().ReportFatal(error);
  return false;
}

void RenderTexture::Release() {
  if (HasGpuContext()) {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  // The names are zeroed even without a context, so a second Release deletes nothing twice.
  framebuffer_ = color_ = depth_ = 0;
}

RenderTexture* RenderTexture::Active() {
  World* world = World::CurrentOrNull();
  Renderer* renderer = world ? world->FindModule<Renderer>() : nullptr;
  return renderer ? renderer->ActiveTexture() : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture) {
  // Create ends with framebuffer 0 bound, so it has to run before the bind below. If it fails, the
  // active target stays as it was.
  if (texture && !texture->Create()) return false;
  World::Current().Module<Renderer>().SetActiveTexture(texture);
  // Null selects framebuffer 0. Without a context only the renderer's record changes.
  if (HasGpuContext()) glBindFramebuffer(GL_FRAMEBUFFER, texture ? texture->framebuffer_ : 0);
  return true;
}

void RenderTexture::BindActiveForRead() {
  RenderTexture* active = Active();
  // Changes the read binding alone; drawing continues into the current draw framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, active ? active->framebuffer_ : 0);
}

// previous_ has to be initialised before ok_, because SetActive replaces what Active returns.
// Members are initialised in declaration order, so the class must declare them that way round.
ScopedActiveRenderTexture::ScopedActiveRenderTexture(RenderTexture* texture)
    : previous_(RenderTexture::Active()), ok_(RenderTexture::SetActive(texture)) {}

// Nested scopes unwind in reverse, each restoring the target it found. That target must therefore
// outlive the scope.
ScopedActiveRenderTexture::~ScopedActiveRenderTexture() { RenderTexture::SetActive(previous_); }

}  // namespace korvo
