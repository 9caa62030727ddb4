/*
 * Wraps UI properties as tweens by handing Tweens::To a getter and a setter that hold the
 * component's raw pointer. The same pointer is passed as the tween's target, which ties the tween
 * to the component it writes to. A null component is refused before any lambda captures it, and
 * the caller gets a default-constructed Tween.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace korvo {
namespace {

// The lambdas dereference their pointer on later frames, so a null has to be caught here, while
// the name of the refused call is still known for the log.
bool Present(const void* target, const char* what) {
  if (target) return true;
  Log::AssertFailure("UiTweens::{} refused: the target is missing", what);
  return false;
}

}  // namespace

Tween UiTweens::AnchoredMove(RectTransform* rect, const glm::vec2& end, float duration) {
  if (!Present(rect, "AnchoredMove")) return {};
  return Tweens::To<glm::vec2>(
      rect, [rect] { return rect->AnchoredPosition(); },
      [rect](const glm::vec2& value) { rect->SetAnchoredPosition(value); }, end, duration);
}

Tween UiTweens::AnchoredMoveX(RectTransform* rect, float endX, float duration) {
  if (!Present(rect, "AnchoredMoveX")) return {};
  return Tweens::To<float>(
      rect, [rect] { return rect->AnchoredPosition().x; },
      [rect](float x) {
        // Reads y afresh on every write instead of remembering it from the start, so an
        // AnchoredMoveY on the same rect can run alongside.
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
      },
      endX, duration);
}

Tween UiTweens::AnchoredMoveY(RectTransform* rect, float endY, float duration) {
  if (!Present(rect, "AnchoredMoveY")) return {};
  return Tweens::To<float>(
      rect, [rect] { return rect->AnchoredPosition().y; },
      [rect](float y) {
        // The mirror case: x is taken as it is now, not as it was when the tween began.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
      },
      endY, duration);
}

Tween UiTweens::SizeDelta(RectTransform* rect, const glm::vec2& end, float duration) {
  if (!Present(rect, "SizeDelta")) return {};
  return Tweens::To<glm::vec2>(
      rect, [rect] { return rect->SizeDelta(); },
      [rect](const glm::vec2& value) { rect->SetSizeDelta(value); }, end, duration);
}

Tween UiTweens::Fade(CanvasGroup* group, float end, float duration) {
  if (!Present(group, "Fade")) return {};
  return Tweens::To<float>(
      group, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, end,
      duration);
}

Tween UiTweens::Fade(Graphic* graphic, float end, float duration) {
  if (!Present(graphic, "Fade")) return {};
  return Tweens::To<float>(
      graphic, [graphic] { return graphic->GetColor().a; },
      [graphic](float alpha) { graphic->SetAlpha(alpha); }, end, duration);
}

// Moves all four channels together, alpha included, so a Fade running on the same graphic would
// write alpha as well.
Tween UiTweens::ColorTo(Graphic* graphic, const Color& end, float duration) {
  if (!Present(graphic, "ColorTo")) return {};
  return Tweens::To<glm::vec4>(
      graphic, [graphic] { return graphic->GetColor(); },
      [graphic](const glm::vec4& color) { graphic->SetColor(color); }, end, duration);
}

}  // namespace korvo
