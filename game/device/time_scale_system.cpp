#include "game/device/time_scale_system.h"

#include "engine/routine/wait.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"

namespace korvo::game {

namespace {

// Touches nothing but the clock, so it may run on the shared runner too.
Routine ResetTimeScaleAfter(float delay) {
  co_await WaitForSecondsRealtime(delay);
  Time::SetTimeScale(1.0f);
}

}  // namespace

void TimeScaleSystem::SetTimeScale(float timeScale) { Time::SetTimeScale(timeScale); }

void TimeScaleSystem::SetSlower(float slowScale, float delay) {
  StopRoutine(slowRoutine);
  Time::SetTimeScale(slowScale);
  // An inactive system cannot own a routine; the shared runner still brings
  // the scale back, where a refused start would leave the game slowed for good.
  if (GetGameObject()->ActiveInHierarchy())
    slowRoutine = StartRoutine(*this, ResetTimeScaleAfter(delay));
  else
    slowRoutine = StartSharedRoutine(ResetTimeScaleAfter(delay));
}

}  // namespace korvo::game
