/*
 * Gives static access to the current world's clock, with checks on the two values that can be set.
 * The clock is looked up on every call, so results follow whichever world is current, and a call
 * without one aborts.
 */
#include "engine/world/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace korvo {

namespace {
Clock& Current() { return World::Current().GetClock(); }
}  // namespace

float Time::DeltaTime() { return Current().deltaTime; }
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
double Time::TimeSinceStart() { return Current().time; }
double Time::UnscaledTime() { return Current().unscaledTime; }
double Time::RealtimeSinceStartup() { return Current().realtimeSinceStartup; }
float Time::TimeScale() { return Current().timeScale; }
int64_t Time::FrameCount() { return Current().frameCount; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }

void Time::SetTimeScale(float scale) {
  // The negated comparison also catches NaN; 0 is allowed.
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    Log::AssertFailure("Time scale {} refused: it must be a finite value of 0 or more", scale);
    return;
  }
  Current().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  // Zero is refused because the fixed-step loop in World::Frame could then never drain its
  // accumulator.
  if (!(seconds > 0.0f)) {
    Log::AssertFailure("Fixed delta time {} refused: it must be positive", seconds);
    return;
  }
  Current().fixedDeltaTime = seconds;
}

}  // namespace korvo
