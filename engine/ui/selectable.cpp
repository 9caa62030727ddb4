/*
 * Keeps the pressed and interactable state and shows it as a tint; each handler that changes the
 * state ends in UpdateTint.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/world/game_object.h"

namespace korvo {

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Drops a held press, so switching back on doesn't show the pressed look.
  if (!interactable) pressed_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CombinedGroupState(GetTransform()).interactable;
}

void Selectable::OnEnabled() {
  // A target assigned beforehand wins over the object's own graphic.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnDisabled() {
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
  pressed_ = false;
  UpdateTint();
}

void Selectable::UpdateTint() const {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  // The disabled look takes precedence over the pressed one.
  graphic->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace korvo
