/*
 * Runs the level clock on one float of seconds that two routines draw down: the countdown, started
 * by the playing event, and the conversion into stars, started once the goals are met. Starting
 * the conversion stops the countdown, so the clock is not charged twice. Either routine can end
 * the game, so both ask the game state again just before they do. A level load ends whatever still
 * runs from the last level, then sets the new time.
 */
#include "game/match/time_panel.h"

#include <cmath>

#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/time.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/interface_events.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/core/korvo_constants.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_data.h"
#include "game/flow/level_system.h"
#include "game/match/integer_format.h"
#include "game/match/star_system.h"
#include "game/screens/restart_button.h"

namespace korvo::game {
namespace {

/// Seconds (scaled) of one tick of the clock.
constexpr double kTick = 1.0;
/// Beyond this the label would not change anyway (minutes wrap every hour); keeps the rounding in range.
constexpr double kLongestShownSeconds = 1.0e12;

}  // namespace

// ---- hooks --------------------------------------------------------------------

void TimePanel::OnEnabled() {
  // Keep this list in step with the one in OnDisabled: each handler added here needs its
  // counterpart there.
  EventManager::RegisterHandler<LevelLoadedEvent>(this, &TimePanel::OnLevelLoadedEvent);
  EventManager::RegisterHandler<GamePlayingEvent>(this, &TimePanel::OnGamePlayingEvent);
  EventManager::RegisterHandler<GameWonEvent>(this, &TimePanel::OnGameWonEvent);
  EventManager::RegisterHandler<GameFailedEvent>(this, &TimePanel::OnGameFailedEvent);
  EventManager::RegisterHandler<MatchStateCompleteEvent>(this, &TimePanel::OnMatchStateCompleteEvent);
  EventManager::RegisterHandler<SettingsPopupEnabledEvent>(this, &TimePanel::OnSettingsPopupEnabledEvent);
  EventManager::RegisterHandler<SettingsPopupDisabledEvent>(this, &TimePanel::OnSettingsPopupDisabledEvent);
}

void TimePanel::OnDisabled() {
  EventManager::UnregisterHandler<LevelLoadedEvent>(this, &TimePanel::OnLevelLoadedEvent);
  EventManager::UnregisterHandler<GamePlayingEvent>(this, &TimePanel::OnGamePlayingEvent);
  EventManager::UnregisterHandler<GameWonEvent>(this, &TimePanel::OnGameWonEvent);
  EventManager::UnregisterHandler<GameFailedEvent>(this, &TimePanel::OnGameFailedEvent);
  EventManager::UnregisterHandler<MatchStateCompleteEvent>(this, &TimePanel::OnMatchStateCompleteEvent);
  EventManager::UnregisterHandler<SettingsPopupEnabledEvent>(this, &TimePanel::OnSettingsPopupEnabledEvent);
  EventManager::UnregisterHandler<SettingsPopupDisabledEvent>(this, &TimePanel::OnSettingsPopupDisabledEvent);
}

LevelSystem* TimePanel::GetLevelSystem() {
  if (!_levelSystem) _levelSystem = Korvo::GetSystem<LevelSystem>();
  return _levelSystem.Get();
}

GameStateSystem* TimePanel::GetGameStateSystem() {
  if (!_gameStateSystem) _gameStateSystem = Korvo::GetSystem<GameStateSystem>();
  return _gameStateSystem.Get();
}

StarSystem* TimePanel::GetStarSystem() {
  if (!_starSystem) _starSystem = Korvo::GetSystem<StarSystem>();
  return _starSystem.Get();
}

CanvasGroup* TimePanel::GetCanvasGroup() {
  if (!_canvasGroup) _canvasGroup = GetComponent<CanvasGroup>();
  return _canvasGroup.Get();
}

// ---- showing ------------------------------------------------------------------

void TimePanel::Show() {
  if (CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1.0f);
  if (RestartButton* button = restartButton.Get()) button->Show();
}

void TimePanel::Hide() {
  if (CanvasGroup* group = GetCanvasGroup()) {
    // The kill comes first: a fade still running on the group would write its own alpha over the
    // zero set next.
    Tweens::Kill(group);
    group->SetAlpha(0.0f);
  }
  if (RestartButton* button = restartButton.Get()) button->Hide();
}

void TimePanel::SetTimeText(float seconds) {
  Text* label = timeText.Get();
  if (!label) return;
  // Negative and NaN read as no time left.
  const double shown = seconds > 0.0f ? std::fmin(static_cast<double>(seconds), kLongestShownSeconds) : 0.0;
  // Rounds once to whole milliseconds, then cuts with integer division, so minutes and seconds
  // come from the same number and cannot disagree. 125.4 s is 125400 ms and reads 2 and 5; 59.9996
  // s rounds up to 60000 ms and reads 1 and 0, never 0 and 60. 3725 s is 62 minutes, shown as 2
  // and 5.
  const long long milliseconds = std::llround(shown * 1000.0);
  const long long minutes = milliseconds / 60000 % 60;
  const long long wholeSeconds = milliseconds / 1000 % 60;
  char buffer[32];
  label->SetText(FormatIntegers(buffer, textFormat, {minutes, wholeSeconds}));
}

// ---- the level's clock --------------------------------------------------------

void TimePanel::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  // A conversion still running belongs to the previous level: it must not
  // take minutes off the new clock or win the new level.
  if (giveStarRoutine.IsRunning()) StopGiveStarRoutine();
  // Lets the new level convert its time once more.
  timeStarsStarted = false;
  Hide();
  // Must come after the stop above, which leaves the time at zero.
  SetTime();
  StartRoutine(*this, ShowNextFrame());
}

Routine TimePanel::ShowNextFrame() {
  co_await NextFrame();
  Show();
}

// The old countdown is stopped before the new duration is set, so it cannot take a second off it.
// With no level system, or a current level that is not a LevelData, the time and the label keep
// their values.
void TimePanel::SetTime() {
  StopTimeRoutine();
  LevelSystem* levels = GetLevelSystem();
  const auto* level = levels ? dynamic_cast<const LevelData*>(levels->CurrentLevel()) : nullptr;
  if (!level) return;
  time = level->levelDuration;
  SetTimeText(time);
}

void TimePanel::StopTimeRoutine() { StopRoutine(timeRoutine); }

void TimePanel::OnGamePlayingEvent(const GamePlayingEvent&) {
  // A repeated playing event replaces the countdown; two side by side would take two seconds per
  // tick. The new one goes on from the time left, not from the level's full duration.
  StopTimeRoutine();
  timeRoutine = StartRoutine(*this, TimeCountdown());
}

// A time of 3 shows 3, 2 and 1 a second apart, reaches zero at the third tick and fails the game a
// frame later. A time of 2.5 also needs three ticks, ending at -0.5. A time of zero skips the
// loop.
Routine TimePanel::TimeCountdown() {
  Show();
  // Ticks fall on whole seconds since the countdown began: a wait of one
  // second from each tick would end a fraction of a frame late every time,
  // and the lateness would add up over the level.
  const double started = Time::TimeSinceStart();
  double nextTick = kTick;
  while (time > 0.0f) {
    SetTimeText(time);
    // If the first tick comes at 1.016 s, the next wait is 2 - 1.016 = 0.984 s. After a frame
    // longer than a second the difference is negative; held at zero, the missed ticks follow
    // without a full wait.
    co_await WaitForSeconds(std::fmax(0.0, started + nextTick - Time::TimeSinceStart()));
    // Moves on during a pause too; otherwise the paused seconds would be caught up in a burst once
    // the pop-up closes.
    nextTick += kTick;
    if (!pause) time -= static_cast<float>(kTick);
  }
  co_await NextFrame();
  GameStateSystem* states = GetGameStateSystem();
  // The game may have ended during the frame just waited; that end is kept.
  if (states && states->IsGamePlaying()) {
    SetTimeText(0.0f);
    states->FailGame(
        GameEndData(GameEndType::Failed, std::string(KorvoConstants::GAME_END_DATA_OUT_OF_TIME_TEXT)));
  }
}

void TimePanel::OnGameWonEvent(const GameWonEvent&) {
  if (RestartButton* button = restartButton.Get()) button->Hide();
  StopTimeRoutine();
}

// A star conversion under way is not stopped here: it hands out its remaining stars, and its own
// check at the end keeps it from declaring a win.
void TimePanel::OnGameFailedEvent(const GameFailedEvent&) {
  if (RestartButton* button = restartButton.Get()) button->Hide();
  StopTimeRoutine();
}

void TimePanel::OnSettingsPopupEnabledEvent(const SettingsPopupEnabledEvent&) { pause = true; }

void TimePanel::OnSettingsPopupDisabledEvent(const SettingsPopupDisabledEvent&) { pause = false; }

// ---- time left into stars -----------------------------------------------------

bool TimePanel::GameHasEnded() {
  // A missing state system counts as not ended, so a caller about to use that system must still
  // test the pointer.
  GameStateSystem* states = GetGameStateSystem();
  return states && (states->IsGameWon() || states->IsGameFailed());
}

void TimePanel::OnMatchStateCompleteEvent(const MatchStateCompleteEvent&) {
  // Goals met again by a later merge, or after the game already ended, change nothing.
  if (timeStarsStarted || GameHasEnded()) return;
  timeStarsStarted = true;
  // Without this the countdown would go on taking seconds off during the conversion and could fail
  // a level whose goals are met.
  StopTimeRoutine();
  const float perStar = KorvoConstants::EXTRA_STAR_FOR_PER_DURATION;
  // With 60 seconds to a star, 150 s left gives floor(2.5) = 2 stars and the other 30 s earn
  // nothing. The cap keeps the cast within int. Zero stars still start the routine, since it also
  // declares the win.
  remainingStarCount = time > 0.0f ? static_cast<int>(std::fmin(std::floor(time / perStar), 1.0e6f)) : 0;
  giveStarRoutine = StartRoutine(*this, GiveTimeStars(GetComponent<RectTransform>()));
}

void TimePanel::StopGiveStarRoutine() {
  StopRoutine(giveStarRoutine);
  // If two of five stars were sent, three are added here; the two in flight are counted when they
  // land.
  if (remainingStarCount > 0) {
    if (StarSystem* stars = GetStarSystem()) stars->AddStar(remainingStarCount);
  }
  // Cleared so that a second call adds nothing.
  remainingStarCount = 0;
  time = 0.0f;
  SetTimeText(time);
}

Routine TimePanel::GiveTimeStars(Ref<RectTransform> from) {
  // A fixed copy for the loop bound, as the member shrinks inside the loop.
  const int stars = remainingStarCount;
  for (int i = 0; i < stars; ++i) {
    time -= KorvoConstants::EXTRA_STAR_FOR_PER_DURATION;
    SetTimeText(time);
    GiveExtraTimeStarsEvent::Create(from).Send();
    // Lowered before the wait: a stop during that wait must not add the star just sent a second
    // time.
    --remainingStarCount;
    co_await WaitForSeconds(kStarInterval);
  }
  // Drops the remainder too short for a star.
  time = 0.0f;
  SetTimeText(time);
  co_await NextFrame();
  // A full tray may have failed the level while the stars flew; that end stands.
  if (GameStateSystem* states = GetGameStateSystem(); states && !GameHasEnded())
    states->WinGame(GameEndData(GameEndType::Won, std::nullopt));
}

}  // namespace korvo::game
