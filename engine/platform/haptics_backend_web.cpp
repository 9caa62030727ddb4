#include <array>

#include "engine/platform/controller_rumble.h"
#include "engine/platform/haptics_backend.h"
#include "engine/platform/host_page.h"

namespace korvo {

namespace {
// The browser's vibration API (phones with a vibration motor; not iOS). The
// presets keep their rumble patterns' timing; a browser has no strength.
class BrowserVibration : public HapticsBackend {
 public:
  bool IsSupported() override { return CanVibrate(); }
  void Play(HapticPreset preset) override {
    // On, off, on…: each pulse, then the silence after it before the next one.
    std::array<int, 6> pattern{};
    int count = 0;
    int gap = 0;
    for (const RumblePulse& pulse : RumblePatternOf(preset)) {
      if (pulse.durationMs == 0) break;
      if (count > 0) pattern[count++] = gap;
      pattern[count++] = pulse.durationMs;
      gap = pulse.gapAfterMs;
    }
    if (count > 0) Vibrate(pattern.data(), count);
  }
};
}  // namespace

std::unique_ptr<HapticsBackend> MakePlatformHaptics(bool) { return std::make_unique<BrowserVibration>(); }

}  // namespace korvo
