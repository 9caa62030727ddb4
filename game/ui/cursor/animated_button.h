#pragma once
// AnimatedButton: a button look that shrinks while pressed and grows back to
// its size at creation when released. Its tweens target its transform.
#include <glm/glm.hpp>

#include "engine/world/component.h"
#include "engine/ui/pointer_handlers.h"

namespace korvo::game {

class AnimatedButton : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  // ---- authored -------------------------------------------------------------
  float onPressScaleMultiplier = 0.95f;
  /// Seconds (scaled) of each shrink and growth.
  float scaleAnimTime = 0.1f;

  /// Takes the current scale as the released one.
  void OnCreated() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDestroyed() override;

  const glm::vec3& InitScale() const { return initScale; }
  const glm::vec3& PressedScale() const { return pressedScale; }

 private:
  void ScaleTo(const glm::vec3& scale);

  glm::vec3 initScale{1.0f};
  glm::vec3 pressedScale{1.0f};
};

}  // namespace korvo::game
