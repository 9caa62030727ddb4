#pragma once
// Button: sends onClick when the pointer goes down and up over it while it is interactable.
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace korvo {

class Button : public Selectable, public PointerClickHandler {
 public:
  Button() = default;
  /// Listeners are not copied: a copy starts with none.
  Button(const Button& other) : Selectable(other) {}

  Signal<> onClick;

  /// Clicks from code: sends onClick when interactable.
  void Press();
  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace korvo
