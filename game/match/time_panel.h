#pragma once
// TimePanel: the level's countdown clock. Set from the level's duration when
// the level loads (hidden, shown a frame later), it counts down once per
// second of scaled time from the playing event and fails the game with
// "OUT OF TIME!" at zero. While the settings pop-up is open the seconds tick
// but are not taken off. When every goal is met it turns each full minute
// left into a star flying from the clock, 0.1 s apart, and a frame after the
// last one declares the level won.
#include <string>

#include "engine/routine/routine.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace korvo

namespace korvo::game {

class GameStateSystem;
class LevelSystem;
class RestartButton;
class StarSystem;
struct GameFailedEvent;
struct GamePlayingEvent;
struct GameWonEvent;
struct LevelLoadedEvent;
struct MatchStateCompleteEvent;
struct SettingsPopupDisabledEvent;
struct SettingsPopupEnabledEvent;

class TimePanel : public Component {
 public:
  /// Seconds (scaled) between two stars for time left.
  static constexpr float kStarInterval = 0.1f;

  // Fields in order; the label and the button are editor-set.
  /// Shows the time.
  Ref<Text> timeText;
  /// Minutes and seconds.
  std::string textFormat = "{0:D2}:{1:D2}";
  /// Shown and hidden with the panel; may be none.
  Ref<RestartButton> restartButton;

  /// Seconds (scaled) left on the clock.
  float TimeLeft() const { return time; }
  /// Extra stars not yet handed out by the time-to-stars routine.
  int RemainingStarCount() const { return remainingStarCount; }
  bool IsPaused() const { return pause; }

  /// Opacity 1 and the restart button shown.
  void Show();
  /// Tweens on the canvas group stopped, opacity 0, the restart button hidden.
  void Hide();
  /// Minutes (hours dropped) and whole seconds of the time span, rounded to the millisecond.
  void SetTimeText(float seconds);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelLoadedEvent(const LevelLoadedEvent& event);
  void OnGamePlayingEvent(const GamePlayingEvent& event);
  void OnGameWonEvent(const GameWonEvent& event);
  void OnGameFailedEvent(const GameFailedEvent& event);
  void OnMatchStateCompleteEvent(const MatchStateCompleteEvent& event);
  void OnSettingsPopupEnabledEvent(const SettingsPopupEnabledEvent& event);
  void OnSettingsPopupDisabledEvent(const SettingsPopupDisabledEvent& event);

  void SetTime();
  void StopTimeRoutine();
  /// Ends the time-to-stars routine early: the stars it has not handed out yet are added at once.
  void StopGiveStarRoutine();
  Routine ShowNextFrame();
  Routine TimeCountdown();
  Routine GiveTimeStars(Ref<RectTransform> from);
  bool GameHasEnded();

  LevelSystem* GetLevelSystem();
  GameStateSystem* GetGameStateSystem();
  StarSystem* GetStarSystem();
  CanvasGroup* GetCanvasGroup();

  Ref<LevelSystem> _levelSystem;
  Ref<GameStateSystem> _gameStateSystem;
  Ref<StarSystem> _starSystem;
  float time = 0.0f;
  Ref<CanvasGroup> _canvasGroup;
  RoutineHandle timeRoutine;
  RoutineHandle giveStarRoutine;
  int remainingStarCount = 0;
  bool pause = false;
  // Time left turns into stars once per level: a further merge after the goals
  // were met must not hand the stars out (and win the game) a second time.
  bool timeStarsStarted = false;
};

}  // namespace korvo::game
