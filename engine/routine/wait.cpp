/*
 * Builds the timed waits: the public functions choose a clock and share one helper, which settles
 * odd durations before any scheduler sees them.
 */
#include "engine/routine/wait.h"

#include <cmath>

#include "engine/core/log.h"

namespace korvo {
namespace {
WaitAwaiter TimeWait(WaitKind kind, double seconds) {
  if (std::isnan(seconds)) {
    Log::AssertFailure("A wait of NaN seconds was asked for; waiting one frame instead");
    seconds = 0.0;
  }
  // Negative durations become 0.0, so -2.5 lasts like 0; infinity passes through unchanged.
  return {kind, seconds > 0.0 ? seconds : 0.0};
}
}  // namespace

WaitAwaiter WaitForSeconds(double seconds) { return TimeWait(WaitKind::ScaledTime, seconds); }

WaitAwaiter WaitForSecondsRealtime(double seconds) { return TimeWait(WaitKind::RealTime, seconds); }

WaitAwaiter Delay(double seconds, TimeMode mode) {
  return TimeWait(mode == TimeMode::Real ? WaitKind::RealTime : WaitKind::ScaledTime, seconds);
}

}  // namespace korvo
