#pragma once
// How the schedulers read the clock for time waits (internal).
#include "engine/routine/wait.h"
#include "engine/world/time.h"

namespace korvo::detail {

// Frame times are sums of float deltas: a wait of 0.3 s over frames of 0.1 s
// must end on the third frame, not the fourth, despite rounding.
inline constexpr double kWaitTolerance = 1e-6;

/// The clock reading at which a time wait ends (seconds, on its own clock).
inline double WaitEnd(const Wait& wait, const Clock& clock) {
  return (wait.kind == WaitKind::RealTime ? clock.unscaledTime : clock.time) + wait.seconds;
}

/// True when a time wait (scaled or real) that ends at `end` is over.
inline bool TimeReached(WaitKind kind, double end, const Clock& clock) {
  const double now = kind == WaitKind::RealTime ? clock.unscaledTime : clock.time;
  return now + kWaitTolerance >= end;
}

}  // namespace korvo::detail
