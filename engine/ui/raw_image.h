#pragma once
// RawImage: any texture (a render texture, a texture read back from one)
// over the rect, with a uv rectangle to show a part of it.
#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/graphic.h"

namespace korvo {

class RawImage : public Graphic {
 public:
  RawImage() = default;
  RawImage(const RawImage& other) = default;

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);
  /// x, y, width, height in texture coordinates (0..1).
  const glm::vec4& UvRect() const { return uvRect_; }
  void SetUvRect(const glm::vec4& uvRect);

 protected:
  std::shared_ptr<Texture> Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

 private:
  std::shared_ptr<Texture> texture_;
  glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace korvo
