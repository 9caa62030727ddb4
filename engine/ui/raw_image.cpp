/*
 * Draws a texture as a single quad over the rect, rebuilt after the texture or the uv rectangle
 * changes.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace korvo {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUvRect(const glm::vec4& uvRect) {
  if (uvRect == uvRect_) return;
  uvRect_ = uvRect;
  SetVerticesDirty();
}

std::shared_ptr<Texture> RawImage::Populate(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return nullptr;
  const UiRect& area = rect->Rect();
  const glm::vec2 uvMin(uvRect_.x, uvRect_.y);
  // z and w are a size, not a corner: {0.5, 0, 0.5, 1} runs from u 0.5 to 1 and shows the right
  // half.
  out.push_back(MakeUiQuad(area.min, area.Max(), uvMin, uvMin + glm::vec2(uvRect_.z, uvRect_.w)));
  return texture_;
}

}  // namespace korvo
