/*
 * Connects the game's events to the advertisement manager and analytics. The level numbers are
 * copied when a level loads, and both the analytics reports and the interstitial check use that
 * copy. A rewarded video is a round trip: the request's callbacks are stored, the video is shown,
 * and the result returns through the one callback that Initialize gives the manager. Interstitials
 * and finished rewarded videos share one time stamp, so either puts off the next interstitial.
 */
#include "game/publishing/framework_system.h"

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/world/time.h"
#include "game/core/events/economy_events.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/korvo.h"
#include "game/flow/i_level.h"
#include "game/flow/level_system.h"
#include "game/publishing/publishing_settings.h"
#include "game/screens/toast_message_window.h"
#include "game/ui/window_system.h"

namespace korvo::game {

// The one clock for both the stamp and the interval check, so that the two can be subtracted.
float FrameworkSystem::GameTime() { return static_cast<float>(Time::TimeSinceStart()); }

// Read anew at each request, so a changed setting counts from the next request on.
bool FrameworkSystem::IsDevelopmentRun() { return PublishingSettings::Current().developmentRun; }

LevelSystem* FrameworkSystem::Levels() {
  if (!_levelSystem) _levelSystem = Korvo::GetSystem<LevelSystem>();
  return _levelSystem.Get();
}

void FrameworkSystem::Initialize() {
  SetGameOpenLoadingPercentageEvent::Create(25).Send();
  BaseSystem::Initialize();

  // Monetisation start: the first interstitial waits a full interval from here.
  lastTimeInterstitialShown = GameTime();
  AdManager& ads = AdManager::Current();
  ads.Initialize("", false);
  // Through a weak reference: a result arriving after this system is gone is dropped.
  ads.rewardedResultCallback = [self = Ref<FrameworkSystem>(this)](RewardedResult result) {
    if (FrameworkSystem* system = self.Get()) system->RewardedAdResultCallback(result);
  };
  // Remembers that the manager's callback was set here, so DeInitialize without a prior Initialize
  // leaves the manager alone.
  ownsResultCallback_ = true;

  SetGameOpenLoadingPercentageEvent::Create(40).Send();
  SetGameOpenLoadingPercentageEvent::Create(60).Send();

  // Registered after the manager is set up, so an advertisement event handled here finds it
  // initialised. DeInitialize must list the same handlers.
  EventManager::RegisterHandler<&FrameworkSystem::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnGamePlayingEvent>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnGameWonEventOnCanvas>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnGameFailedEventOnCanvas>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnGameWonEvent>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnGameFailedEvent>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnShowInterstitialAdEvent>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnShowRewardedVideoEvent>(this);
  EventManager::RegisterHandler<&FrameworkSystem::OnIsRewardedAdReadyEvent>(this);

  SetGameOpenLoadingPercentageEvent::Create(80).Send();
}

void FrameworkSystem::DeInitialize() {
  BaseSystem::DeInitialize();
  EventManager::UnregisterHandler<&FrameworkSystem::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnGamePlayingEvent>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnGameWonEventOnCanvas>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnGameFailedEventOnCanvas>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnGameFailedEvent>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnShowInterstitialAdEvent>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnShowRewardedVideoEvent>(this);
  EventManager::UnregisterHandler<&FrameworkSystem::OnIsRewardedAdReadyEvent>(this);
  // The manager outlives this system: it must not call back into a destroyed one.
  if (ownsResultCallback_) {
    // At shutdown the world may already be gone; then there is no manager to reach and nothing to
    // reset.
    if (World* world = World::CurrentOrNull()) world->Module<AdManager>().rewardedResultCallback = nullptr;
    ownsResultCallback_ = false;
  }
}

void FrameworkSystem::OnLevelLoadedEvent(const LevelLoadedEvent& event) {
  // Without a level system the numbers of the previous load stay, or zero if there was none.
  if (LevelSystem* levels = Levels()) {
    currentLevelIndex = levels->CurrentLevelNumber();
    // Held until the next load, so the start and the end of one level are reported under the same
    // number even if the level system moves on in between.
    highestLevelNumber = levels->HighestLevelNumber();
  }
  // Level data assets are known by their id.
  levelName = event.LevelData ? event.LevelData->ID() : std::string();
}

void FrameworkSystem::OnGamePlayingEvent(const GamePlayingEvent&) {
  Analytics::Current().LevelStarted(highestLevelNumber);
}

void FrameworkSystem::OnGameWonEventOnCanvas(const GameWonEventOnCanvas&) {
  Analytics::Current().LevelCompleted(highestLevelNumber);
  Log::Info("Level completed: {}", highestLevelNumber);
}

void FrameworkSystem::OnGameFailedEventOnCanvas(const GameFailedEventOnCanvas&) {
  Analytics::Current().LevelFailed(highestLevelNumber);
}

// Does nothing: completion is reported from the canvas event, and reporting here as well would
// count it twice.
void FrameworkSystem::OnGameWonEvent(const GameWonEvent&) {}

void FrameworkSystem::OnGameFailedEvent(const GameFailedEvent&) {}

// A request that fails a check is dropped, not queued, and the sender is not told.
void FrameworkSystem::OnShowInterstitialAdEvent(const ShowInterstitialAdEvent&) {
  // With a frequency of 30 and a stamp of 100 s, a request at 129 s is refused and one at 130 s
  // passes.
  if (GameTime() - lastTimeInterstitialShown < static_cast<float>(interstitialFrequency)) return;
  // With a start level of 2, a highest level of 1 gets no interstitial. Nor does a request before
  // the first level load, when the number is still zero.
  if (highestLevelNumber < interstitialStartLevel) return;
  AdManager& ads = AdManager::Current();
  // Leaves the stamp alone, so the next request may try at once instead of waiting another
  // interval.
  if (!ads.IsInterstitialReady()) return;
  ads.ShowInterstitial();
  lastTimeInterstitialShown = GameTime();
}

void FrameworkSystem::OnShowRewardedVideoEvent(const ShowRewardedVideoEvent& event) {
  if (IsDevelopmentRun()) {
    // Stands in for the whole video: the completed, skipped and failed callbacks are not called on
    // this path.
    if (event.OnEditorCallback) event.OnEditorCallback();
    return;
  }
  AdManager& ads = AdManager::Current();
  if (ads.IsRewardedVideoAvailable()) {
    // Copied before the video is shown, because the result is handled outside this call and must
    // find them in place. All three are replaced together, so an empty one also clears what the
    // previous request left.
    rewardedCompletedCallback = event.OnCompletedCallback;
    rewardedSkippedCallback = event.OnSkipCallback;
    rewardedFailedCompletedCallback = event.OnFailedCallback;
    ads.ShowRewardedVideo();
    return;
  }
  ShowAdIsNotReadyToastMessage();
  // The request ends here, without a result from the manager; the callbacks stored for an earlier
  // video are not touched.
  if (event.OnFailedCallback) event.OnFailedCallback();
}

void FrameworkSystem::RewardedAdResultCallback(RewardedResult result) {
  // The stored callbacks stay: they belong to the last video shown until the next one replaces them.
  switch (result) {
    case RewardedResult::Finished:
      if (rewardedCompletedCallback) rewardedCompletedCallback();
      // A finished video restarts the interstitial interval: one ending at 200 s holds
      // interstitials back until 230 s. Skipped and failed videos leave the stamp as it was.
      lastTimeInterstitialShown = GameTime();
      break;
    case RewardedResult::Skipped:
      if (rewardedSkippedCallback) rewardedSkippedCallback();
      break;
    case RewardedResult::Failed:
      if (rewardedFailedCompletedCallback) rewardedFailedCompletedCallback();
      break;
  }
}

void FrameworkSystem::OnIsRewardedAdReadyEvent(const IsRewardedAdReadyEvent& event) {
  const bool ready = IsDevelopmentRun() ? editorAdIsReady : AdManager::Current().IsRewardedVideoAvailable();
  // Asking is enough to bring up the toast, so the sender need not show a message of its own. The
  // callback below gets the answer either way.
  if (!ready) ShowAdIsNotReadyToastMessage();
  if (event.OnRewardedVideoReadyCallback) event.OnRewardedVideoReadyCallback(ready);
}

void FrameworkSystem::ShowAdIsNotReadyToastMessage() {
  // A window created this frame registers only before its first frame: keep
  // the one we made, so two requests in one frame do not stack two toasts.
  ToastMessageWindow* toast = toastWindow_.Get();
  if (!toast) {
    WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
    // No toast then, but the callers still go on to their callbacks.
    if (!windows) return;
    toast = windows->ForceGet<ToastMessageWindow>();
    if (!toast) return;  // no template: WindowSystem has said so
    toastWindow_ = Ref<ToastMessageWindow>(toast);
  }
  // A toast kept from an earlier request comes through here too, so it appears again with the
  // message.
  toast->Appear(std::nullopt, std::nullopt);
  toast->ShowPanel(kAdIsNotReadyMessage);
}

}  // namespace korvo::game
