#pragma once
// Time: the clock of the current world. All values are seconds.
// Scaled values follow the time scale; unscaled and real-time values do not.
#include <cstdint>

#include "engine/core/clock.h"

namespace korvo {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static float TimeScale();
  /// Negative or NaN scales are refused with a log line.
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
};

}  // namespace korvo
