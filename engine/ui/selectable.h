#pragma once
// Selectable: the shared part of buttons, toggles and sliders: the
// interactable switch (combined with the canvas groups above) and the tint
// of the target graphic while pressed or not interactable.
#include "engine/core/signal.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& other) = default;

  /// The graphic tinted by state (usually the background image).
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Interactable, enabled, active, and every canvas group above allows it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void UpdateTint() const;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace korvo
