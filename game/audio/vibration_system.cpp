/*
 * Sends presets to the haptics library through one gate that needs both device support and the
 * player's switch. TriggerHaptic puts a time limit in front of that gate; the confirmation pulse
 * of ChangeVibrationStatus skips the limit and leaves the shared time alone. Until Initialize has
 * asked for support, the gate stays shut.
 */
#include "game/audio/vibration_system.h"

#include "engine/world/time.h"
#include "game/core/events/interface_events.h"

namespace korvo::game {

namespace {

/// Where the world keeps the time of the last throttled preset.
class HapticThrottle : public WorldModule {
 public:
  using WorldModule::WorldModule;
  double lastHapticTime = 0.0;
};

double& LastHapticTimeOfWorld() { return World::Current().Module<HapticThrottle>().lastHapticTime; }

}  // namespace

double VibrationSystem::LastHapticTime() { return LastHapticTimeOfWorld(); }

const SavedFieldTable& VibrationSystem::SavedFields() const {
  static const SavedFieldTable table = InheritSavedFields(
      BaseSystem::SavedFields(),
      {SavedAs("Korvo.Vibration.IsVibrationEnabled", &VibrationSystem::isVibrationEnabled)});
  return table;
}

void VibrationSystem::SetDefaults() {
  BaseSystem::SetDefaults();
  // Init calls this before Load, so a stored choice replaces the value set here.
  isVibrationEnabled = false;
}

void VibrationSystem::Initialize() {
  BaseSystem::Initialize();
  isSupported = IsHapticsSupported();
}

bool VibrationSystem::IsHapticsSupported() { return Haptics::Current().IsSupported(); }

void VibrationSystem::TriggerHaptic(HapticPreset preset) {
  if (!isVibrationEnabled) return;
  const double now = Time::TimeSinceStart();
  double& lastHapticTime = LastHapticTimeOfWorld();
  // After a preset at 10.00, a call at 10.04 is dropped and one at 10.06 passes. The time starts
  // at 0, so calls within the first 0.05 seconds are dropped too.
  if (now - lastHapticTime <= kHapticInterval) return;
  TriggerHapticIfEnabled(preset);
  lastHapticTime = now;
}

bool VibrationSystem::ChangeVibrationStatus() {
  isVibrationEnabled = !isVibrationEnabled;
  VibrationChangeEvent::Create(isVibrationEnabled).Send();
  // The switch has already flipped, so the gate drops this pulse when vibration was just turned
  // off.
  TriggerHapticIfEnabled(HapticPreset::MediumImpact);
  return isVibrationEnabled;
}

void VibrationSystem::TriggerHapticIfEnabled(HapticPreset preset) {
  if (isSupported && isVibrationEnabled) Haptics::Current().Play(preset);
}

}  // namespace korvo::game
