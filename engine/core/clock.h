#pragma once
// Clock: the time values of one world, advanced once a frame. All values are
// seconds; scaled values follow the time scale, unscaled and real-time do not.
#include <cstdint>

namespace korvo {

struct Clock {
  double time = 0.0;                  // scaled seconds since start
  double unscaledTime = 0.0;          // seconds since start, ignoring the scale
  double realtimeSinceStartup = 0.0;  // wall clock, or frame-driven in deterministic mode
  float deltaTime = 0.0f;             // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;     // seconds of this frame, ignoring the scale
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;       // seconds per physics step
  float maximumDeltaTime = 1.0f / 3;  // a longer stall is clamped to this
  int64_t frameCount = 0;
  double fixedAccumulator = 0.0;

  /// Starts a frame of the given real length, clamped to maximumDeltaTime
  /// unless the length was chosen (deterministic mode) rather than measured.
  void BeginFrame(double realDelta, double realNow, bool clamp = true);
};

}  // namespace korvo
