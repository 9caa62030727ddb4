/*
 * Runs the level-failed screen: OnPreAppear hides the animated parts, AppearProgress brings them
 * in over several frames, and the retry button starts the load. The fade and scale-ins depend on
 * that hiding, as they begin from the alpha and scale the parts have at that moment.
 */
#include "game/screens/game_failed_window.h"

#include "engine/routine/wait.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events/events.h"
#include "game/core/korvo.h"
#include "game/core/korvo_constants.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_system.h"
#include "game/screens/screen_steps.h"

namespace korvo::game {

void GameFailedWindow::_RetryButton() {
  // A second press before the window goes (the load takes frames) would load again.
  if (loadRequested) return;
  loadRequested = true;
  SetActiveBlocker(true);
  if (LevelSystem* levels = Korvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

void GameFailedWindow::OnPreAppear() {
  // Without this reset, a window shown again after a retry would ignore its button.
  loadRequested = false;
  screen_steps::ClearAlpha(backgroundImage.Get());
  screen_steps::ZeroScale(youLose.Get());
  screen_steps::ZeroScale(retryButton.Get());
}

Routine GameFailedWindow::AppearProgress() {
  co_await NextFrame();
  if (Image* background = backgroundImage.Get()) UiTweens::Fade(background, backgroundFadeValue, 0.2f);
  screen_steps::ScaleIn(youLose.Get(), youLoseDuration);
  ShowReason();
  // With the default values the headline's 0.4 s scale-in ends 0.1 s before this 0.5 s wait does.
  co_await WaitForSeconds(retryButtonDelay);
  GameFailedEventOnCanvas::Create().Send();
  co_await NextFrame();
  screen_steps::ScaleIn(retryButton.Get(), retryButtonDuration);
  co_await NextFrame();
}

Routine GameFailedWindow::DisappearProgress() { co_await NextFrame(); }

void GameFailedWindow::ShowReason() {
  GameStateSystem* states = Korvo::FindSystem<GameStateSystem>();
  // Without end data or its text there is no reason to show: leave both as authored.
  if (!states || !states->GameEndData || !states->GameEndData->InfoText) return;
  // Any text other than the out-of-slots one counts as time up, so the two pictures are never both
  // switched on here.
  const bool outOfSpace = *states->GameEndData->InfoText == KorvoConstants::GAME_END_DATA_OUT_OF_SLOTS_TEXT;
  if (GameObject* space = outOfSpaceImage.Get()) space->SetActive(outOfSpace);
  if (GameObject* time = outOfTimeImage.Get()) time->SetActive(!outOfSpace);
}

}  // namespace korvo::game
