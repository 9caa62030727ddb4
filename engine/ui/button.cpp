/*
 * Pointer clicks and Press share one path, gated by IsInteractable.
 */
#include "engine/ui/button.h"

namespace korvo {

void Button::Press() {
  if (IsInteractable()) onClick.Emit();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

}  // namespace korvo
