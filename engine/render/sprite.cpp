/*
 * Builds sprites and turns their pixel rect into the texture coordinates used for drawing.
 */
#include "engine/render/sprite.h"

namespace korvo {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  // Must run before the texture is moved away below.
  if (texture && rect == glm::vec4(0.0f)) rect = {0.0f, 0.0f, texture->Width(), texture->Height()};
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  // Zero, negative and NaN values all fall back to 100.
  sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return sprite;
}

glm::vec2 Sprite::UvMin() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return glm::vec2(0.0f);
  return glm::vec2(rect.x, rect.y) / glm::vec2(texture->Size());
}

glm::vec2 Sprite::UvMax() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return glm::vec2(1.0f);
  // On a 128x64 texture, rect (64, 0, 32, 32) ends at (0.75, 0.5).
  return glm::vec2(rect.x + rect.z, rect.y + rect.w) / glm::vec2(texture->Size());
}

}  // namespace korvo
