#include "tools/autoplay/autoplay_bot.h"

#include "engine/core/log.h"
#include "engine/core/resident_memory.h"
#include "engine/input/touch_input.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world/application.h"
#include "engine/world/find.h"
#include "engine/world/time.h"
#include "game/core/korvo.h"
#include "game/core/korvo_constants.h"
#include "game/device/camera_system.h"
#include "game/device/input_system.h"
#include "game/flow/game_state_system.h"
#include "game/match/goal_panel.h"
#include "game/match/match_object.h"
#include "game/match/screen_targets.h"
#include "game/match/slots_handler.h"
#include "game/match/time_panel.h"
#include "game/screens/game_failed_window.h"
#include "game/screens/game_won_window.h"
#include "game/ui/tutorials/dismissible_hand_tutorial.h"
#include "game/ui/window_system.h"
#include "tools/autoplay/fail_space_strategy.h"
#include "tools/autoplay/fail_time_strategy.h"
#include "tools/autoplay/human_strategy.h"
#include "tools/autoplay/late_landing_strategy.h"
#include "tools/autoplay/win_strategy.h"

namespace korvo::game {
namespace {
constexpr int kFinger = 0;

/// Reach as the camera sees it: a ray from the camera hits the object first.
class CameraReach : public AutoplayReach {
 public:
  CameraReach(std::span<MatchObject* const> objects, const Camera& camera)
      : objects_(objects), camera_(camera) {}
  int ReachableOfKind(int kind, int atMost) const override {
    return CountReachable(objects_, kind, camera_, atMost);
  }
  bool Sees(MatchObject& object) const override {
    MatchObject* const one[] = {&object};
    return TopmostVisible(one, object.MatchObjectType(), camera_).has_value();
  }

 private:
  std::span<MatchObject* const> objects_;
  const Camera& camera_;
};

/// The end screen of the state, when it is up.
template <class Window>
Window* VisibleEndScreen() {
  auto* windows = Korvo::FindSystem<WindowSystem>();
  Window* window = windows ? windows->Get<Window>() : nullptr;
  return window && window->IsVisible() ? window : nullptr;
}
}  // namespace

AutoplayBot::AutoplayBot(World& world) : WorldModule(world) { world.Subscribe(FramePhase::BeginFrame, this); }

AutoplayBot::~AutoplayBot() { GetWorld().Unsubscribe(this); }

std::vector<std::string_view> AutoplayBot::StrategyNames() {
  return {"fail-space", "fail-time", "human", "late-landing", "win"};
}

std::unique_ptr<AutoplayStrategy> AutoplayBot::MakeStrategy(std::string_view name, uint64_t seed) {
  if (name == "fail-space") return std::make_unique<FailSpaceStrategy>();
  if (name == "fail-time") return std::make_unique<FailTimeStrategy>();
  if (name == "win") return std::make_unique<WinStrategy>();
  if (name == "late-landing") return std::make_unique<LateLandingStrategy>();
  if (name == "human") return std::make_unique<HumanStrategy>(seed);
  return nullptr;
}

void AutoplayBot::Start(std::unique_ptr<AutoplayStrategy> strategy, int levels) {
  strategy_ = std::move(strategy);
  levelsLimit_ = levels;
  levelsEnded_ = 0;
  // Room for the lists the bot fills each frame, so that play allocates nothing.
  freeObjects_.reserve(kListRoom);
  allObjects_.reserve(kListRoom);
  trays_.reserve(4);
  clocks_.reserve(4);
  goalPanels_.reserve(4);
  tutorialCards_.reserve(16);
  kinds_.reserve(kListRoom);
  residentKb_.clear();
  const int samples = levels > 0 && levels < kMaxResidentSamples ? levels : kMaxResidentSamples;
  residentKb_.reserve(static_cast<size_t>(samples));
  timeLeft_.clear();
  timeLeft_.reserve(static_cast<size_t>(samples));
}

void AutoplayBot::OnPhase(FramePhase phase) {
  if (phase != FramePhase::BeginFrame || !strategy_) return;
  auto* states = Korvo::FindSystem<GameStateSystem>();
  const bool won = states && states->IsGameWon();
  const bool ended = won || (states && states->IsGameFailed());
  if (states && !ended) ReadClock();
  // The second half of last frame's tap: a quick release picks.
  if (pendingUp_) {
    TouchInput::Current().InjectUp(kFinger, ReleasePoint(*pendingUp_));
    pendingUp_.reset();
    cooldown_ = cooldownAfterTap_;
    return;
  }
  if (cooldown_ > 0.0f) {
    cooldown_ -= Time::UnscaledDeltaTime();
    return;
  }
  if (!states) return;
  if (ended && !wasEnded_) {
    ++levelsEnded_;
    endScreenShownFor_ = 0.0f;
    const std::optional<int64_t> resident = ResidentMemoryKb();
    if (resident && residentKb_.size() < residentKb_.capacity()) residentKb_.push_back(*resident);
    if (won && clockReading_ && timeLeft_.size() < timeLeft_.capacity()) timeLeft_.push_back(*clockReading_);
    clockReading_.reset();
    lookingAt_ = nullptr;
    lookLeft_ = 0.0f;
    Log::Info("Autoplay: level {} ended ({})", levelsEnded_, won ? "won" : "failed");
  }
  wasEnded_ = ended;
  if (ended) {
    ActOnEndScreen(won);
    return;
  }
  if (DismissTutorialCard() || GoalsEntering()) return;
  Play(*states);
}

void AutoplayBot::ReadClock() {
  if (!clock_.Get()) {
    FindObjectsByType(clocks_);
    if (clocks_.empty()) return;
    clock_ = clocks_.front();
    clockCounting_ = true;
  }
  // Once the goals are met the clock turns its minutes into stars, a minute
  // at a time (the first at once), and then reads zero: the reading that
  // counts is the last one before that, not the remainder after a star.
  const TimePanel& clock = *clock_.Get();
  const float halfAStar = KorvoConstants::EXTRA_STAR_FOR_PER_DURATION * 0.5f;
  if (clock.RemainingStarCount() > 0 || (clockReading_ && clock.TimeLeft() < *clockReading_ - halfAStar))
    clockCounting_ = false;
  if (clockCounting_ && clock.TimeLeft() > 0.0f) clockReading_ = clock.TimeLeft();
}

void AutoplayBot::Play(GameStateSystem& states) {
  auto* input = Korvo::FindSystem<InputSystem>();
  auto* cameras = Korvo::FindSystem<CameraSystem>();
  Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!input || !input->IsEnabled() || !camera) return;  // between levels
  if (!states.IsGamePlaying()) startTouchDone_ = false;
  if (!strategy_->Picks()) {
    // One touch on the scene starts the clock; then only wait.
    const glm::vec2 sky{Screen::Width() * 0.5f, Screen::Height() * 0.97f};
    if (!startTouchDone_ && !TouchInput::Current().IsOverUi(sky)) {
      Tap(sky);
      startTouchDone_ = true;
    }
    return;
  }
  if (FinishLook(*camera)) return;
  freeObjects_.clear();
  FindObjectsByType(allObjects_);
  for (MatchObject* object : allObjects_)
    if (object->IsFree()) freeObjects_.push_back(object);
  FindObjectsByType(trays_);
  const CameraReach reach(freeObjects_, *camera);
  const AutoplayView view{trays_.empty() ? nullptr : trays_.front(), freeObjects_, &reach};
  kinds_.clear();
  strategy_->NextKinds(view, kinds_);
  for (int kind : kinds_) {
    const std::optional<ScreenTarget> target = TopmostVisible(freeObjects_, kind, *camera);
    if (target && !TouchInput::Current().IsOverUi(target->screenPoint)) {
      lookLeft_ = strategy_->LookSeconds(view);
      if (lookLeft_ <= 0.0f) {
        TapObject(*target->object, target->screenPoint);
      } else {
        lookingAt_ = target->object;
      }
      return;
    }
  }
}

bool AutoplayBot::FinishLook(const Camera& camera) {
  if (!lookingAt_) return false;
  lookLeft_ -= Time::UnscaledDeltaTime();
  if (lookLeft_ > 0.0f) return true;
  MatchObject* object = lookingAt_.Get();
  lookingAt_ = nullptr;
  // The heap may have shifted meanwhile: the object must still be free and in reach.
  const std::optional<glm::vec2> point = TapPointNow(*object, camera);
  if (!point) return false;
  TapObject(*object, *point);
  return true;
}

bool AutoplayBot::GoalsEntering() {
  // A player reads the goals first: wait while their entrance darkens the bowl.
  FindObjectsByType(goalPanels_);
  for (GoalPanel* panel : goalPanels_) {
    const Image* backdrop = panel->transparentBG.Get();
    if ((backdrop && backdrop->GetColor().a > 0.01f) || Tweens::IsTweening(panel->parentRect.Get()))
      return true;
  }
  return false;
}

bool AutoplayBot::DismissTutorialCard() {
  FindObjectsByType(tutorialCards_);
  for (DismissibleHandTutorial* card : tutorialCards_) {
    if (!card->IsVisible() || card->IsDisappearing()) continue;
    // A card with a button waits for it; one without is ended by the next touch on the scene.
    auto* button = card->GetGameObject()->GetComponentInChildren<Button>();
    if (!button) continue;
    if (const std::optional<glm::vec2> point = ScreenCentre(*button->GetTransform())) {
      Log::Info("Autoplay: dismissing the tutorial card");
      Tap(*point, kEndScreenPause);
      return true;
    }
  }
  return false;
}

void AutoplayBot::ActOnEndScreen(bool won) {
  Transform* button = nullptr;
  if (won) {
    if (auto* window = VisibleEndScreen<GameWonWindow>()) button = window->nextButton.Get();
  } else if (auto* window = VisibleEndScreen<GameFailedWindow>()) {
    button = window->retryButton.Get();
  }
  if (!button) return;
  endScreenShownFor_ += Time::UnscaledDeltaTime();
  if (endScreenShownFor_ < kEndScreenPause) return;
  if (levelsLimit_ > 0 && levelsEnded_ >= levelsLimit_) {
    Log::Info("Autoplay: {} level(s) ended, quitting", levelsEnded_);
    Application::Current().Quit();
    strategy_.reset();
    return;
  }
  if (const std::optional<glm::vec2> point = ScreenCentre(*button)) {
    Tap(*point, 1.0f);  // the next level loads behind the cover
  }
}

void AutoplayBot::Tap(glm::vec2 screenPoint, float cooldownAfter) {
  TouchInput::Current().InjectDown(kFinger, screenPoint);
  pendingUp_ = screenPoint;
  cooldownAfterTap_ = cooldownAfter;
  tapped_ = nullptr;
}

void AutoplayBot::TapObject(MatchObject& object, glm::vec2 screenPoint) {
  Tap(screenPoint);
  tapped_ = &object;
}

glm::vec2 AutoplayBot::ReleasePoint(glm::vec2 pressedAt) {
  MatchObject* object = tapped_.Get();
  tapped_ = nullptr;
  auto* cameras = Korvo::FindSystem<CameraSystem>();
  const Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!object || !camera) return pressedAt;
  // The pick is read at the release, after a physics step the press did not
  // see: a neighbour falling under the finger would otherwise be taken instead.
  return TapPointNow(*object, *camera).value_or(pressedAt);
}

std::optional<glm::vec2> AutoplayBot::TapPointNow(MatchObject& object, const Camera& camera) {
  if (!object.IsFree()) return std::nullopt;
  MatchObject* const one[] = {&object};
  const std::optional<ScreenTarget> target = TopmostVisible(one, object.MatchObjectType(), camera);
  if (!target || TouchInput::Current().IsOverUi(target->screenPoint)) return std::nullopt;
  return target->screenPoint;
}

}  // namespace korvo::game
