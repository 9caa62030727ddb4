#pragma once
// Sprite: a region of a texture with a pivot, as UI images and particles use it.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/texture.h"

namespace korvo {

struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0.0f};   // x, y, width, height in texture pixels (bottom-left origin)
  glm::vec2 pivot{0.5f};  // 0..1 within the rect
  float pixelsPerUnit = 100.0f;

  /// The whole texture when rect is zero.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect = glm::vec4(0.0f),
                                        glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);
  /// Lower-left and upper-right texture coordinates of the rect.
  glm::vec2 UvMin() const;
  glm::vec2 UvMax() const;
  glm::vec2 Size() const { return {rect.z, rect.w}; }
};

}  // namespace korvo
