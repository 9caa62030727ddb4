/*
 * Passes haptic presets from the game to a replaceable back end that this module owns. The back
 * end comes from the platform factory at construction, and a null replacement is refused, so the
 * other methods use the pointer without checking it. The module subscribes to the start of each
 * frame and hands the back end the unscaled time there, which lets patterns of several pulses
 * advance.
 */
#include "engine/platform/haptics.h"

#include "engine/core/log.h"
#include "engine/platform/haptics_backend.h"
#include "engine/world/application.h"

namespace korvo {

std::string_view HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return "Selection";
    case HapticPreset::Success:
      return "Success";
    case HapticPreset::Warning:
      return "Warning";
    case HapticPreset::Failure:
      return "Failure";
    case HapticPreset::LightImpact:
      return "LightImpact";
    case HapticPreset::MediumImpact:
      return "MediumImpact";
    case HapticPreset::HeavyImpact:
      return "HeavyImpact";
  }
  return "Unknown";
}

Haptics::Haptics(World& world) : WorldModule(world), backend_(MakePlatformHaptics(world.App().IsHeadless())) {
  world.Subscribe(FramePhase::BeginFrame, this);
}

Haptics::~Haptics() { GetWorld().Unsubscribe(this); }

Haptics& Haptics::Current() { return World::Current().Module<Haptics>(); }

bool Haptics::IsSupported() { return backend_->IsSupported(); }

void Haptics::Play(HapticPreset preset) {
  const int number = static_cast<int>(preset);
  // A cast integer can hold other numbers than the named presets, and RumblePatternOf uses the
  // preset as a table index, so the range is checked first.
  if (number < 0 || number > static_cast<int>(HapticPreset::HeavyImpact)) {
    Log::Warning("Haptics: unknown preset {} refused", number);
    return;
  }
  if (backend_->IsSupported()) backend_->Play(preset);
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  if (!backend) {
    Log::AssertFailure("Haptics: a missing back end was refused");
    return;
  }
  backend_ = std::move(backend);
}

void Haptics::OnPhase(FramePhase phase) {
  if (phase == FramePhase::BeginFrame) backend_->Step(GetWorld().GetClock().unscaledTime);
}

}  // namespace korvo
