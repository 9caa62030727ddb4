#pragma once
// Texture2DSaveable: a texture that the save system writes as a JPEG file of
// its own ("DirectPath/<key>.dat") and reads back into a new texture.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "game/core/direct_writable.h"

namespace korvo::game {

class Texture2DSaveable : public IDirectWritable {
 public:
  Texture2DSaveable() = default;
  explicit Texture2DSaveable(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}

  const std::shared_ptr<Texture2D>& GetTexture2D() const { return texture_; }
  /// A new sprite over the whole texture, pivot at its centre; null without a texture.
  std::shared_ptr<Sprite> GetSprite() const;

  /// The texture as JPEG (the encoder's default quality); empty without a texture.
  std::vector<uint8_t> GetByteArray() const override;
  /// A new texture decoded from the bytes (it takes the image's size; 1 x 1 on bad data).
  void SetWritable(std::span<const uint8_t> bytes) override;

 private:
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace korvo::game
