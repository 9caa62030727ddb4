/*
 * Turns a sprite, or plain colour without one, into quads in the rect's local space. The setters
 * store state and mark the vertices dirty only when a value really changes; Populate later reads
 * that state and the rect. Sliced images go through Sliced and give up to nine quads, the other
 * types one, or none when a filled image is empty.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace korvo {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void Image::SetType(ImageType type) {
  if (type == type_) return;
  type_ = type;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  // Folded to 0 or 1 before the comparison, so passing 5 when the origin is already 1 counts as no
  // change.
  origin = origin == 0 ? 0 : 1;
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Caught before the clamp, which would let NaN through because its comparisons with NaN are
  // false.
  if (std::isnan(amount)) {
    Log::Warning("Image.SetFillAmount on '{}': NaN counts as 0", Name());
    amount = 0.0f;
  }
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  // Other types don't read the amount; a later SetType to Filled marks the vertices dirty and
  // picks up the stored value.
  if (type_ == ImageType::Filled) SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  SetVerticesDirty();
}

void Image::SetBorder(const glm::vec4& border) {
  const glm::vec4 clean = glm::max(border, glm::vec4(0.0f));
  if (clean == border_) return;
  border_ = clean;
  SetVerticesDirty();
}

void Image::SetBorderScale(float scale) {
  // An unusable scale is ignored and the previous one stays.
  if (!std::isfinite(scale) || scale <= 0.0f || scale == borderScale_) return;
  borderScale_ = scale;
  SetVerticesDirty();
}

void Image::Sliced(std::vector<UiQuad>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                   glm::vec2 uvMax) const {
  const glm::vec2 size = max - min;
  const glm::vec2 spriteSize = sprite_ ? glm::max(sprite_->Size(), glm::vec2(1.0f)) : glm::vec2(1.0f);
  glm::vec2 low = glm::vec2(border_.x, border_.y) * borderScale_;
  glm::vec2 high = glm::vec2(border_.z, border_.w) * borderScale_;
  // Borders wider than the rect shrink together, so the corners never cross.
  for (int axis = 0; axis < 2; ++axis) {
    const float total = low[axis] + high[axis];
    if (total > size[axis] && total > 0.0f) {
      // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, leaving the middle column
      // no width.
      const float shrink = size[axis] / total;
      low[axis] *= shrink;
      high[axis] *= shrink;
    }
  }
  const glm::vec2 uvSpan = uvMax - uvMin;
  // Uses the raw border in sprite pixels, not the scaled or shrunk one, so a corner shows its
  // whole artwork at any drawn size: a left border of 10 on a sprite 100 wide takes the first
  // tenth of the uv span.
  const glm::vec2 uvLow = uvMin + glm::vec2(border_.x, border_.y) / spriteSize * uvSpan;
  const glm::vec2 uvHigh = uvMax - glm::vec2(border_.z, border_.w) / spriteSize * uvSpan;
  const float xs[4] = {min.x, min.x + low.x, max.x - high.x, max.x};
  const float ys[4] = {min.y, min.y + low.y, max.y - high.y, max.y};
  const float us[4] = {uvMin.x, uvLow.x, uvHigh.x, uvMax.x};
  const float vs[4] = {uvMin.y, uvLow.y, uvHigh.y, uvMax.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Drops cells without area, such as those of a zero border or a squeezed-out middle.
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      out.push_back(
          MakeUiQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}));
    }
  }
}

std::shared_ptr<Texture> Image::Populate(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return nullptr;
  const UiRect& area = rect->Rect();
  glm::vec2 min = area.min, max = area.Max();
  glm::vec2 uvMin = sprite_ ? sprite_->UvMin() : glm::vec2(0.0f);
  glm::vec2 uvMax = sprite_ ? sprite_->UvMax() : glm::vec2(1.0f);
  std::shared_ptr<Texture> texture = sprite_ ? sprite_->texture : nullptr;

  if (type_ == ImageType::Sliced) {
    Sliced(out, min, max, uvMin, uvMax);
    return texture;
  }
  if (preserveAspect_ && sprite_ && sprite_->Size().x > 0.0f && sprite_->Size().y > 0.0f &&
      area.size.y > 0.0f) {
    // A 200x100 sprite has aspect 2; in a 300x100 rect the width drops to 200, and a pivot of 0.5
    // moves the left edge in by 50.
    const float spriteAspect = sprite_->Size().x / sprite_->Size().y;
    glm::vec2 size = area.size;
    if (size.x / size.y > spriteAspect)
      size.x = size.y * spriteAspect;
    else
      size.y = size.x / spriteAspect;
    // Centred about the pivot's share of the rect, as the rect itself is.
    const glm::vec2 pivot = rect->Pivot();
    min = area.min + (area.size - size) * pivot;
    max = min + size;
  }
  // Runs after the aspect fit, so the amount is a share of the fitted area. Position and uv are
  // cut by the same fraction, which crops the sprite instead of squeezing it: at 0.25, a span of
  // -50..50 keeps -50..-25 from origin 0 and 25..50 from origin 1.
  if (type_ == ImageType::Filled) {
    if (fillAmount_ <= 0.0f) return texture;
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin_ == 0) {
      max[axis] = min[axis] + (max[axis] - min[axis]) * fillAmount_;
      uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * fillAmount_;
    } else {
      min[axis] = max[axis] - (max[axis] - min[axis]) * fillAmount_;
      uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * fillAmount_;
    }
  }
  out.push_back(MakeUiQuad(min, max, uvMin, uvMax));
  return texture;
}

}  // namespace korvo
