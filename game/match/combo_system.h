#pragma once
// ComboSystem: the combo multiplier of quick successive merges. Each merge
// raises it by one and (re)starts a window of COMBO_DURATION seconds of
// scaled time; when a window runs out, or a level loads, it falls back to 1.
#include "engine/core/signal.h"
#include "game/core/base_system.h"

namespace korvo::game {

struct LevelLoadedEvent;

class ComboSystem : public BaseSystem<ComboSystem> {
 public:
  /// The part of the window still left, 1 down to 0, every frame while it
  /// runs; 0 at every reset.
  Signal<float> OnComboDurationChange;

  /// The current combo value, 1 or more.
  int CurrentCombo() const { return currentCombo; }

  /// Raises the combo by one and restarts the window; called after each merge.
  void IncreseCombo();
  /// Back to 1 (announced even when it was 1 already) and no window.
  void ResetCombo();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  /// Stores the value and always sends ComboMultiplierChangeEvent with it.
  void SetCurrentCombo(int value);
  void StartComboDuration();
  void ComboChangeAction(float value);
  void OnLevelLoadedEvent(const LevelLoadedEvent& event);

  int currentCombo = 1;
};

}  // namespace korvo::game
