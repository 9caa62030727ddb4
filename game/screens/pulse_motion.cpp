/*
 * Runs an endless back-and-forth scale tween between enabling and disabling.
 */
#include "game/screens/pulse_motion.h"

#include <glm/glm.hpp>

#include "engine/tween/tweens.h"
#include "engine/world/transform.h"

namespace korvo::game {

void PulseMotion::OnEnabled() {
  Transform* transform = GetTransform();
  transform->SetLocalScale(glm::vec3(1.0f));
  Tweens::Scale(transform, peak, halfPeriod)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetDelay(delay);
}

void PulseMotion::OnDisabled() {
  Transform* transform = GetTransform();
  // The tween never ends by itself, and it must be killed before the reset or it could overwrite
  // the scale.
  Tweens::Kill(transform);
  transform->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace korvo::game
