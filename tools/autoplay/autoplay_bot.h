#pragma once
// The autoplay bot: plays the game through the real input path. Each frame
// it looks at the game state; while a level can be played it asks its
// strategy for a kind, finds the topmost visible object of that kind and taps
// it (finger down, up one frame later); when a level has ended it waits for
// the end screen and taps its next or retry button, or quits the run once
// the set number of levels has ended. A tutorial card is dismissed with its
// own button first, and the goal row's entrance watched to its end, as a
// player would. At each level end it records the resident memory, so that
// long runs can show whether the game keeps growing.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/object.h"
#include "engine/world/world.h"
#include "game/match/time_panel.h"
#include "tools/autoplay/autoplay_strategy.h"

namespace korvo {
class Camera;
}

namespace korvo::game {

class DismissibleHandTutorial;
class GameStateSystem;
class GoalPanel;
class MatchObject;
class SlotsHandler;

class AutoplayBot : public WorldModule {
 public:
  /// Seconds (real time) between the end of one tap and the next pick.
  static constexpr float kPickInterval = 0.15f;
  /// Seconds an end screen stays up, once shown, before the bot acts on it.
  static constexpr float kEndScreenPause = 0.6f;

  explicit AutoplayBot(World& world);
  ~AutoplayBot() override;

  /// The strategies the player offers, by name.
  static std::vector<std::string_view> StrategyNames();
  /// The named strategy, or null for an unknown name; seed drives a strategy's own draws.
  static std::unique_ptr<AutoplayStrategy> MakeStrategy(std::string_view name, uint64_t seed = 1);

  /// Starts playing with the strategy; 0 levels: no limit.
  void Start(std::unique_ptr<AutoplayStrategy> strategy, int levels);
  int LevelsEnded() const { return levelsEnded_; }
  /// Resident memory in KiB at the end of each level, oldest first; empty where
  /// the system does not report it. Holds at most the level limit (or
  /// kMaxResidentSamples without a limit), reserved at Start.
  const std::vector<int64_t>& ResidentKbAtLevelEnds() const { return residentKb_; }
  /// Seconds left on the level's clock (its TimePanel) when the goals of each
  /// won level were met (read at the start of that frame), oldest first; none
  /// for a failed level or one without a clock. Holds as many as
  /// ResidentKbAtLevelEnds.
  const std::vector<float>& TimeLeftAtLevelEnds() const { return timeLeft_; }
  static constexpr int kMaxResidentSamples = 10000;

  void OnPhase(FramePhase phase) override;

 private:
  void Play(GameStateSystem& states);
  /// Notes the clock while it still counts down.
  void ReadClock();
  /// While a look lasts, counts it down; then taps what it was on, if that is still in reach.
  /// True while the look holds the bot.
  bool FinishLook(const Camera& camera);
  void ActOnEndScreen(bool won);
  /// Taps the button of a tutorial card that is up; true when it did.
  bool DismissTutorialCard();
  /// Whether the goal row is still making its entrance.
  bool GoalsEntering();
  /// Finger down now, up next frame; the bot then rests `cooldownAfter` seconds.
  void Tap(glm::vec2 screenPoint, float cooldownAfter = kPickInterval);
  /// A tap on an object of the heap: the finger follows the object to its
  /// place at the release, as a settling pile may move it meanwhile.
  void TapObject(MatchObject& object, glm::vec2 screenPoint);
  /// Where the finger lifts: on the tapped object if it is still free and in reach.
  glm::vec2 ReleasePoint(glm::vec2 pressedAt);
  /// Where a finger reaches the object now, if it is still free, in reach and not under the UI.
  static std::optional<glm::vec2> TapPointNow(MatchObject& object, const Camera& camera);

  std::unique_ptr<AutoplayStrategy> strategy_;
  int levelsLimit_ = 0;
  int levelsEnded_ = 0;
  bool wasEnded_ = false;
  bool startTouchDone_ = false;
  std::optional<glm::vec2> pendingUp_;
  Ref<MatchObject> tapped_;  // the object under the pending tap, if it is one of the heap's
  float cooldown_ = 0.0f;
  float cooldownAfterTap_ = kPickInterval;
  float endScreenShownFor_ = 0.0f;
  static constexpr size_t kListRoom = 512;
  // Reused every frame.
  std::vector<MatchObject*> freeObjects_;
  std::vector<MatchObject*> allObjects_;
  std::vector<SlotsHandler*> trays_;
  std::vector<TimePanel*> clocks_;
  std::vector<GoalPanel*> goalPanels_;
  std::vector<DismissibleHandTutorial*> tutorialCards_;
  std::vector<int> kinds_;
  std::vector<int64_t> residentKb_;
  std::vector<float> timeLeft_;
  Ref<TimePanel> clock_;
  bool clockCounting_ = false;  // the clock counts down; false once it turns minutes into stars
  std::optional<float> clockReading_;
  Ref<MatchObject> lookingAt_;
  float lookLeft_ = 0.0f;
};

}  // namespace korvo::game
