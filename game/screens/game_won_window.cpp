/*
 * Runs the level-won screen as a timed sequence: OnPreAppear resets the parts, AppearProgress
 * plays particles, background, headline and counts, then announces the win and reveals the next
 * button. The star numbers come from the tally on the play screen and are handed to two count-up
 * labels, which run on their own tweens beside the sequence.
 */
#include "game/screens/game_won_window.h"

#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events/events.h"
#include "game/core/korvo.h"
#include "game/flow/level_system.h"
#include "game/screens/level_star_tally.h"
#include "game/screens/plain_windows.h"
#include "game/screens/screen_steps.h"
#include "game/ui/window_system.h"

namespace korvo::game {

void GameWonWindow::_NextButton() {
  // A second press before the window goes (the load takes frames) would load again.
  if (loadRequested) return;
  loadRequested = true;
  _SkipCountUp();
  SetBlocksRaycasts(true);
  if (LevelSystem* levels = Korvo::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

void GameWonWindow::_SkipCountUp() {
  // Finish ignores a label that is not counting, so a tap before the headline does not cancel the
  // counts that start later.
  if (CountUpLabel* stars = starsCountUp.Get()) stars->Finish();
  if (CountUpLabel* bonus = timeBonusCountUp.Get()) bonus->Finish();
}

void GameWonWindow::StartCountUps() {
  // The zeros stand when the play screen or its tally is missing; Play(0) then just shows 0, with
  // no tween and no pop.
  int mergeStars = 0, timeStars = 0;
  // FindSystem: showing the screen must not create a window system of its own.
  const WindowSystem* windowSystem = Korvo::FindSystem<WindowSystem>();
  const GamePlayWindow* play = windowSystem ? windowSystem->Get<GamePlayWindow>() : nullptr;
  if (const LevelStarTally* tally = play ? play->GetComponent<LevelStarTally>() : nullptr) {
    mergeStars = tally->MergeStars();
    timeStars = tally->TimeStars();
  }
  if (CountUpLabel* stars = starsCountUp.Get()) stars->Play(mergeStars, kStarsCountDelay);
  // With the default label duration this count ends 0.55 + 0.6 = 1.15 s after the headline starts,
  // while the next button begins to appear at about 0.5 s, so a press can land mid-count.
  if (CountUpLabel* bonus = timeBonusCountUp.Get()) bonus->Play(timeStars, kTimeBonusCountDelay);
}

void GameWonWindow::OnPreAppear() {
  // Show also stops a count left running, which would otherwise write over the 0.
  if (CountUpLabel* stars = starsCountUp.Get()) stars->Show(0);
  if (CountUpLabel* bonus = timeBonusCountUp.Get()) bonus->Show(0);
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
  // Read now, not at the win: objects still flying then have merged and sent their stars since.
  StartCountUps();
  co_await WaitForSeconds(nextButtonDelay);
  GameWonEventOnCanvas::Create().Send();
  co_await NextFrame();
  screen_steps::ScaleIn(nextButton.Get(), nextButtonDuration);
  co_await NextFrame();
}

Routine GameWonWindow::DisappearProgress() { co_await NextFrame(); }

}  // namespace korvo::game
