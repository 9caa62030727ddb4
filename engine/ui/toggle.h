#pragma once
// Toggle: an on/off switch flipped by a click. onValueChanged tells the new
// state; SetIsOnWithoutNotify sets it quietly (e.g. from saved settings
// before listeners are attached). The graphic (a check mark) shows while on.
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"
#include "engine/world/object.h"

namespace korvo {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Toggle() = default;
  /// Listeners are not copied: a copy starts with none.
  Toggle(const Toggle& other) : Selectable(other), graphic(other.graphic), isOn_(other.isOn_) {}

  /// Shown while on, hidden while off.
  Ref<Graphic> graphic;
  Signal<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  /// Sends onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnabled() override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  void ShowState() const;
  bool isOn_ = true;
};

}  // namespace korvo
