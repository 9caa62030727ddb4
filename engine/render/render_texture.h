#pragma once
// RenderTexture: an off-screen target with a colour texture and a depth
// buffer. Cameras draw into it; it can be made the active target that
// ReadPixels reads, and sampled like any texture.
#include <string>

#include "engine/render/texture.h"

namespace korvo {

class RenderTexture : public Texture {
 public:
  /// Sizes in pixels; nothing is created on the GPU until Create (or first use).
  RenderTexture(int width, int height, bool depth = true);
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  /// Creates the GPU objects; false with a logged error naming the cause (zero
  /// size, too large, incomplete framebuffer). The player treats it as fatal.
  /// A texture that failed once stays refused without logging again.
  bool Create();
  /// Frees the GPU objects; the texture can be created again.
  void Release();
  bool IsCreated() const { return framebuffer_ != 0; }
  unsigned GlTexture() const override { return color_; }
  unsigned Framebuffer() const { return framebuffer_; }

  /// The target that drawing and ReadPixels use when no camera says otherwise (null: the screen).
  static RenderTexture* Active();
  /// Creates the texture if needed; refused (false, logged) when it cannot be created.
  static bool SetActive(RenderTexture* texture);
  /// Binds the active target as the read framebuffer.
  static void BindActiveForRead();

 private:
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  bool hasDepth_ = true;
  bool failed_ = false;
};

/// Makes a render texture active for its lifetime, then restores the previous one.
class ScopedActiveRenderTexture {
 public:
  explicit ScopedActiveRenderTexture(RenderTexture* texture);
  ~ScopedActiveRenderTexture();
  ScopedActiveRenderTexture(const ScopedActiveRenderTexture&) = delete;
  ScopedActiveRenderTexture& operator=(const ScopedActiveRenderTexture&) = delete;
  /// False when the texture could not be made active.
  bool Ok() const { return ok_; }

 private:
  RenderTexture* previous_;
  bool ok_;
};

}  // namespace korvo
