/*
 * Moves a switch's knob to its on or off end, by tween or by jump, and recolours track and knob at
 * once; a part that isn't set is skipped.
 */
#include "game/ui/settings/settings_slider.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::game {

void SettingsSlider::OnStatusChange(bool isActive, float duration) {
  // An earlier slide still running would otherwise go on pulling the knob towards the old end.
  tween.Kill();
  const float x = isActive ? kOnX : kOffX;
  if (RectTransform* knob = markTransform.Get()) {
    if (duration > 0.0f) {
      tween = UiTweens::AnchoredMoveX(knob, x, duration);
    } else {
      knob->SetAnchoredPosition({x, knob->AnchoredPosition().y});  // a jump, no movement
    }
  }
  if (Image* track = background.Get())
    track->SetColor(isActive ? activeBackgroundColor : inactivateBackgroundColor);
  if (Image* knobImage = mark.Get()) knobImage->SetColor(isActive ? activeMarkColor : inactivateMarkColor);
}

}  // namespace korvo::game
