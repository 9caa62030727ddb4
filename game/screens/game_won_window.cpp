#include "game/screens/game_won_window.h"

#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events/events.h"
#include "game/core/korvo.h"
#include "game/flow/level_system.h"
#include "game/screens/screen_steps.h"

namespace korvo::game {

void GameWonWindow::_NextButton() {
  // A second press before the window goes (the load takes frames) would load again.
  if (loadRequested) return;
  loadRequested = true;
  SetBlocksRaycasts(true);
  if (LevelSystem* levels = Korvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

void GameWonWindow::OnPreAppear() {
  loadRequested = false;
  for (const Ref<GameObject>& particle : particles) {
    if (GameObject* object = particle.Get()) object->SetActive(false);
  }
  screen_steps::ClearAlpha(backgroundImage.Get());
  screen_steps::ZeroScale(youWin.Get());
  screen_steps::ZeroScale(nextButton.Get());
}

Routine GameWonWindow::AppearProgress() {
  co_await WaitForSeconds(1.0);
  for (const Ref<GameObject>& particle : particles) {
    if (GameObject* object = particle.Get()) object->SetActive(true);
  }
  co_await WaitForSeconds(1.0);
  if (Image* background = backgroundImage.Get()) UiTweens::Fade(background, kBackgroundAlpha, 0.2f);
  screen_steps::ScaleIn(youWin.Get(), youWinDuration);
  co_await WaitForSeconds(nextButtonDelay);
  GameWonEventOnCanvas::Create().Send();
  co_await NextFrame();
  screen_steps::ScaleIn(nextButton.Get(), nextButtonDuration);
  co_await NextFrame();
}

Routine GameWonWindow::DisappearProgress() { co_await NextFrame(); }

}  // namespace korvo::game
