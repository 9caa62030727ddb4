#pragma once
// The desktop haptics back end: each preset is a short pattern of pulses on
// the first attached SDL game controller that can rumble. Without one (and
// on headless runs) haptics are unsupported.
#include <array>
#include <cstdint>

#include "engine/platform/haptics.h"

namespace korvo {

struct RumblePulse {
  uint16_t low = 0;   ///< low-frequency motor strength, 0..65535
  uint16_t high = 0;  ///< high-frequency motor strength, 0..65535
  uint16_t durationMs = 0;
  uint16_t gapAfterMs = 0;  ///< silence before the next pulse
};

/// Up to three pulses; unused ones have zero duration.
using RumblePattern = std::array<RumblePulse, 3>;

const RumblePattern& RumblePatternOf(HapticPreset preset);

class ControllerRumble : public HapticsBackend {
 public:
  explicit ControllerRumble(bool headless) : headless_(headless) {}
  ~ControllerRumble() override;

  bool IsSupported() override;
  void Play(HapticPreset preset) override;
  void Step(double unscaledSeconds) override;

 private:
  bool Attach();
  void StartPulse(double now);

  bool headless_;
  bool initialised_ = false;
  void* controller_ = nullptr;  // the platform's controller, opaque outside controller_rumble.cpp
  const RumblePattern* pattern_ = nullptr;
  int nextPulse_ = 0;
  double nextPulseTime_ = 0.0;
  double now_ = 0.0;
};

}  // namespace korvo
