/*
 * Advances a world's clock by one frame, adding the same step to scaled and unscaled time.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace korvo {

void Clock::BeginFrame(double realDelta, double realNow, bool clamp) {
  realtimeSinceStartup = realNow;
  // std::clamp needs an upper bound no lower than its lower one, so a negative unclamped delta
  // yields 0.
  const double upper = clamp ? static_cast<double>(maximumDeltaTime) : std::max(0.0, realDelta);
  const double clamped = std::clamp(realDelta, 0.0, upper);
  unscaledDeltaTime = static_cast<float>(clamped);
  deltaTime = static_cast<float>(clamped * timeScale);
  unscaledTime += clamped;
  time += clamped * timeScale;
  fixedAccumulator += clamped * timeScale;
}

}  // namespace korvo
