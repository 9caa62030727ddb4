#pragma once
// Tween shortcuts for the UI, on top of the generic getter/setter tween. Each
// tween targets the component it animates, so Tweens::Kill(rect) or
// Tweens::Kill(group) stops it, and it ends quietly when that component goes.
#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/tween/tweens.h"

namespace korvo {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
 public:
  /// Anchored position to `end`, canvas units.
  static Tween AnchoredMove(RectTransform* rect, const glm::vec2& end, float duration);
  /// Anchored x alone; y stays free for others.
  static Tween AnchoredMoveX(RectTransform* rect, float endX, float duration);
  static Tween AnchoredMoveY(RectTransform* rect, float endY, float duration);
  /// Size delta to `end`, canvas units.
  static Tween SizeDelta(RectTransform* rect, const glm::vec2& end, float duration);
  /// Canvas group alpha to `end` (0..1).
  static Tween Fade(CanvasGroup* group, float end, float duration);
  /// Graphic alpha to `end`, keeping its colour.
  static Tween Fade(Graphic* graphic, float end, float duration);
  /// Graphic colour to `end` (alpha included).
  static Tween ColorTo(Graphic* graphic, const Color& end, float duration);
};

}  // namespace korvo
