/*
 * Drives the start-up progress bar from a repeating routine and two events. Enabling resets the
 * bar, starts the climb and registers both handlers; disabling unregisters them. The percentage
 * event moves the limit at which the climb pauses, while the scene event ends the climb, fills the
 * bar and starts the routine that destroys the screen.
 */
#include "game/flow/game_open_loading.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/routine/wait.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/game_object.h"
#include "game/core/events/events.h"

namespace korvo::game {
namespace {
constexpr double kDuration = 4.0;  // seconds of climbing from 0 to 100 %
constexpr double kStep = 0.2;      // real seconds between steps
constexpr float kLingerSeconds = 0.4f;
}  // namespace

void GameOpenLoading::ChangeValue(float value) {
  if (Slider* bar = slider.Get()) bar->SetValue(value);
  // Halves go to the even neighbour, as the default rounding mode does.
  currentPercentage = static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0));
  if (Text* label = percentageText.Get()) label->SetText(fmt::format("{}%", currentPercentage));
}

void GameOpenLoading::OnEnabled() {
  ChangeValue(0.0f);
  advance_ = StartRoutine(*this, Advance());
  EventManager::RegisterHandler<&GameOpenLoading::OnGameSceneLoadedEvent>(this);
  EventManager::RegisterHandler<SetGameOpenLoadingPercentageEvent>(
      this, &GameOpenLoading::OnSetGameOpenLoadingPercentageEvent);
}

void GameOpenLoading::OnDisabled() {
  EventManager::UnregisterHandler<&GameOpenLoading::OnGameSceneLoadedEvent>(this);
  EventManager::UnregisterHandler<SetGameOpenLoadingPercentageEvent>(
      this, &GameOpenLoading::OnSetGameOpenLoadingPercentageEvent);
}

Routine GameOpenLoading::Advance() {
  double time = 0.0;
  for (;;) {
    // Time grows only when a step is shown, so raising the limit resumes the climb where it
    // paused. With a limit of 20 the bar shows 0, 5, 10, 15, 20 and waits; a limit of 22 lets it
    // reach 25, since the test comes before the step.
    if (currentPercentage < currentPercentageLimit) {
      ChangeValue(static_cast<float>(time / kDuration));
      time += kStep;
    }
    co_await WaitForSecondsRealtime(kStep);
  }
}

void GameOpenLoading::OnSetGameOpenLoadingPercentageEvent(const SetGameOpenLoadingPercentageEvent& event) {
  currentPercentageLimit = event.Percentage;
}

void GameOpenLoading::OnGameSceneLoadedEvent(const GameSceneLoadedEvent&) {
  // Advance loops without an exit of its own, so it has to be stopped from here.
  StopRoutine(advance_);
  ChangeValue(1.0f);
  StartRoutine(*this, Finish());
}

Routine GameOpenLoading::Finish() {
  co_await WaitForSeconds(kLingerSeconds);
  Object::Destroy(GetGameObject());
}

}  // namespace korvo::game
