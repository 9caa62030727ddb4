#include "game/ui/cursor/animated_button.h"

#include "engine/world/transform.h"
#include "engine/tween/tweens.h"

namespace korvo::game {

void AnimatedButton::OnCreated() {
  initScale = GetTransform()->LocalScale();
  pressedScale = initScale * onPressScaleMultiplier;
}

void AnimatedButton::ScaleTo(const glm::vec3& scale) {
  Tweens::Kill(GetTransform(), false);
  Tweens::Scale(GetTransform(), scale, scaleAnimTime);
}

void AnimatedButton::OnPointerDown(const PointerEventData& /*event*/) { ScaleTo(pressedScale); }

void AnimatedButton::OnPointerUp(const PointerEventData& /*event*/) { ScaleTo(initScale); }

void AnimatedButton::OnDestroyed() { Tweens::Kill(GetTransform(), false); }

}  // namespace korvo::game
