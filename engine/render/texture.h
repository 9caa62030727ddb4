#pragma once
// Texture: what quads and materials sample. Texture2D (CPU pixels) and
// RenderTexture (a framebuffer's colour) derive from it.
#include <glm/glm.hpp>

namespace korvo {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  virtual ~Texture() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::ivec2 Size() const { return {width_, height_}; }
  /// The OpenGL texture name, 0 while nothing is on the GPU.
  virtual unsigned GlTexture() const = 0;

  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

 protected:
  /// Applies the filter and wrap settings to the bound texture.
  void ApplySampling() const;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace korvo
