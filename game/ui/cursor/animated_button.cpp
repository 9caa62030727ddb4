#include "game/ui/cursor/animated_button.h"

#include "engine/tween/tweens.h"
#include "engine/world/transform.h"

namespace korvo::game {

void AnimatedButton::OnCreated() { SetRestScale(GetTransform()->LocalScale()); }

void AnimatedButton::SetRestScale(const glm::vec3& scale) {
  initScale = scale;
  pressedScale = initScale * onPressScaleMultiplier;
}

void AnimatedButton::ScaleTo(const glm::vec3& scale) {
  Tweens::Kill(GetTransform(), false);
  Tweens::Scale(GetTransform(), scale, scaleAnimTime);
}

void AnimatedButton::OnPointerDown(const PointerEventData& /*event*/) {
  // A press during the growth back keeps the rest scale taken at the first press.
  if (!Tweens::IsTweening(GetTransform())) SetRestScale(GetTransform()->LocalScale());
  ScaleTo(pressedScale);
}

void AnimatedButton::OnPointerUp(const PointerEventData& /*event*/) { ScaleTo(initScale); }

void AnimatedButton::OnDestroyed() { Tweens::Kill(GetTransform(), false); }

}  // namespace korvo::game
