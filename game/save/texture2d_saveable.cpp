/*
 * Holds one texture, hands it out as a sprite, and converts it to JPEG bytes and back.
 */
#include "game/save/texture2d_saveable.h"

namespace korvo::game {

std::shared_ptr<Sprite> Texture2DSaveable::GetSprite() const {
  if (!texture_) return nullptr;
  const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(texture_->Width()),
                       static_cast<float>(texture_->Height()));
  return Sprite::Create(texture_, rect, glm::vec2(0.5f));
}

std::vector<uint8_t> Texture2DSaveable::GetByteArray() const {
  return texture_ ? texture_->EncodeToJPG() : std::vector<uint8_t>{};
}

void Texture2DSaveable::SetWritable(std::span<const uint8_t> bytes) {
  // A new object each time, so code still holding the earlier pointer keeps its old image.
  texture_ = std::make_shared<Texture2D>(1, 1);
  texture_->LoadImage(bytes);
}

}  // namespace korvo::game
