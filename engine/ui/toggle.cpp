#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace korvo {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged.Emit(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() const {
  // Through the tint, so that the mark's own colour (and tweens of it) stay untouched.
  if (Graphic* mark = graphic.Get()) mark->SetTint(Color(1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f));
}

}  // namespace korvo
