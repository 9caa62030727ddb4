#pragma once
// Image: a sprite (or plain colour without one) stretched over its rect.
// Filled images show a part of the sprite for progress bars: fillAmount 0..1
// from the fill origin (left or bottom; right or top with fillOrigin 1).
// Sliced images keep the sprite's borders at their size and stretch the middle.
#include <glm/glm.hpp>
#include <memory>

#include "engine/ui/graphic.h"

namespace korvo {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  Image() = default;
  Image(const Image& other) = default;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  /// 0: fill from the left (bottom); 1: from the right (top).
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  /// 0..1; values outside are clamped, NaN counts as 0.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  /// Keeps the sprite's aspect ratio inside the rect (Simple and Filled).
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  /// Sliced borders in sprite pixels: left, bottom, right, top.
  const glm::vec4& Border() const { return border_; }
  void SetBorder(const glm::vec4& border);
  /// Canvas units per sprite pixel of the borders.
  float BorderScale() const { return borderScale_; }
  void SetBorderScale(float scale);

 protected:
  std::shared_ptr<Texture> Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

 private:
  void Sliced(std::vector<UiQuad>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) const;

  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  glm::vec4 border_{0.0f};
  float borderScale_ = 1.0f;
};

}  // namespace korvo
