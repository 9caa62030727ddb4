#pragma once
// AnimatedButton: a button look that shrinks while pressed and grows back to
// the scale it had when the press began. Its tweens target its transform.
#include <glm/glm.hpp>

#include "engine/ui/pointer_handlers.h"
#include "engine/world/component.h"

namespace korvo::game {

class AnimatedButton : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  // ---- authored -------------------------------------------------------------
  float onPressScaleMultiplier = 0.95f;
  /// Seconds (scaled) of each shrink and growth.
  float scaleAnimTime = 0.1f;

  /// Takes the current scale as the released one.
  void OnCreated() override;
  /// Takes the scale at rest anew (the button may have been scaled since it
  /// was created, as pop-up contents are), then shrinks.
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDestroyed() override;

  const glm::vec3& InitScale() const { return initScale; }
  const glm::vec3& PressedScale() const { return pressedScale; }

 private:
  void ScaleTo(const glm::vec3& scale);
  void SetRestScale(const glm::vec3& scale);

  glm::vec3 initScale{1.0f};
  glm::vec3 pressedScale{1.0f};
};

}  // namespace korvo::game
