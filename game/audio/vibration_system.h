#pragma once
// VibrationSystem: plays the haptics library's presets when the device
// supports them and the player's switch is on. The switch persists as
// "Korvo.Vibration.IsVibrationEnabled" and starts off on a first run.
#include "engine/platform/haptics.h"
#include "game/core/base_system.h"

namespace korvo::game {

class VibrationSystem : public BaseSystem<VibrationSystem> {
 public:
  /// Least game time (scaled seconds) between two presets passed by TriggerHaptic.
  static constexpr double kHapticInterval = 0.05;

  /// Game time (scaled seconds since start) of the last preset TriggerHaptic let
  /// through; 0 at start. Shared by every caller in the world: each world (a
  /// run, a test) keeps its own, since its clock starts at 0.
  static double LastHapticTime();

  bool IsVibrationEnabled() const { return isVibrationEnabled; }

  /// A first run starts with vibration off.
  void SetDefaults() override;
  /// Asks the haptics library about device support, once.
  void Initialize() override;
  const SavedFieldTable& SavedFields() const override;

  /// The haptics library's answer whether this device plays presets.
  bool IsHapticsSupported();
  /// At most one preset per kHapticInterval of game time; later calls are dropped.
  void TriggerHaptic(HapticPreset preset);
  // Unthrottled.
  void TriggerSelection() { TriggerHapticIfEnabled(HapticPreset::Selection); }
  void TriggerSuccess() { TriggerHapticIfEnabled(HapticPreset::Success); }
  void TriggerWarning() { TriggerHapticIfEnabled(HapticPreset::Warning); }
  void TriggerFailure() { TriggerHapticIfEnabled(HapticPreset::Failure); }
  void TriggerLight() { TriggerHapticIfEnabled(HapticPreset::LightImpact); }
  void TriggerMedium() { TriggerHapticIfEnabled(HapticPreset::MediumImpact); }
  void TriggerHeavy() { TriggerHapticIfEnabled(HapticPreset::HeavyImpact); }
  /// Toggles the switch, sends VibrationChangeEvent and confirms "on" with a
  /// medium pulse; returns the new state.
  bool ChangeVibrationStatus();

 private:
  /// The one place that calls the haptics library.
  void TriggerHapticIfEnabled(HapticPreset preset);

  bool isVibrationEnabled = true;
  bool isSupported = false;
};

}  // namespace korvo::game
