#pragma once
// TimeScaleSystem: sets the engine's global time scale, optionally as a
// slow motion that ends by itself after a stretch of real time.
#include "engine/routine/routine.h"
#include "game/core/base_system.h"

namespace korvo::game {

class TimeScaleSystem : public BaseSystem<TimeScaleSystem> {
 public:
  /// Sets the global time scale (1 is normal speed; negative or NaN is refused with a log line).
  void SetTimeScale(float timeScale);
  /// Sets the scale to slowScale now and back to 1 after delay seconds of
  /// real (unscaled) time. A second call replaces the first, timer included;
  /// a later SetTimeScale does not cancel the return to 1.
  void SetSlower(float slowScale, float delay);

 private:
  /// The running (or last) slow motion; stopping an ended one does nothing.
  RoutineHandle slowRoutine;
};

}  // namespace korvo::game
