#pragma once
// FrameworkSystem: the game's one bridge to the publisher's services. At
// start-up it initialises the advertisement manager and moves the start-up
// loading bar on (25, 40, 60, 80); during play it reports level start,
// completion and failure to analytics; it answers the advertisement requests
// screens send as events (interstitial, rewarded video, readiness).
#include <string>

#include "engine/platform/ad_manager.h"
#include "engine/world/object.h"
#include "game/core/base_system.h"
#include "game/core/events/event_types.h"

namespace korvo::game {

class LevelSystem;
class RemoteConfigurationSystem;
class ToastMessageWindow;
struct GameFailedEvent;
struct GameFailedEventOnCanvas;
struct GamePlayingEvent;
struct GameWonEvent;
struct GameWonEventOnCanvas;
struct IsRewardedAdReadyEvent;
struct LevelLoadedEvent;
struct ShowInterstitialAdEvent;
struct ShowRewardedVideoEvent;

class FrameworkSystem : public BaseSystem<FrameworkSystem> {
 public:
  /// The toast shown when a rewarded video is asked for and none can be shown.
  static constexpr std::string_view kAdIsNotReadyMessage = "Ad is not ready!";

  // Fields in order.
  /// Development runs (no advertisement SDK): the readiness answer.
  bool editorAdIsReady = true;

  void Initialize() override;
  void DeInitialize() override;

  void OnLevelLoadedEvent(const LevelLoadedEvent& event);
  void OnGamePlayingEvent(const GamePlayingEvent& event);
  void OnGameWonEventOnCanvas(const GameWonEventOnCanvas& event);
  void OnGameFailedEventOnCanvas(const GameFailedEventOnCanvas& event);
  void OnGameWonEvent(const GameWonEvent& event);
  void OnGameFailedEvent(const GameFailedEvent& event);
  void OnShowInterstitialAdEvent(const ShowInterstitialAdEvent& event);
  void OnShowRewardedVideoEvent(const ShowRewardedVideoEvent& event);
  void OnIsRewardedAdReadyEvent(const IsRewardedAdReadyEvent& event);

  /// Called by the advertisement manager when a rewarded video ends.
  void RewardedAdResultCallback(RewardedResult result);
  /// The toast window (created when needed) with "Ad is not ready!".
  void ShowAdIsNotReadyToastMessage();

  int CurrentLevelIndex() const { return currentLevelIndex; }
  int HighestLevelNumber() const { return highestLevelNumber; }
  const std::string& LevelName() const { return levelName; }
  int InterstitialFrequency() const { return interstitialFrequency; }
  int InterstitialStartLevel() const { return interstitialStartLevel; }
  /// Scaled game seconds since start of the last interstitial, monetisation start or finished rewarded video.
  float LastTimeInterstitialShown() const { return lastTimeInterstitialShown; }

 private:
  LevelSystem* Levels();
  static float GameTime();
  static bool IsDevelopmentRun();

  // Weak: a system destroyed first reads as missing and is looked up again.
  Ref<LevelSystem> _levelSystem;
  Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;  // not otherwise used
  int currentLevelIndex = 0;
  int highestLevelNumber = 0;
  std::string levelName;
  int interstitialFrequency = 30;  // seconds of game time between two interstitials
  int interstitialStartLevel = 2;
  float lastTimeInterstitialShown = 0.0f;
  EventCallback rewardedCompletedCallback;
  EventCallback rewardedSkippedCallback;
  EventCallback rewardedFailedCompletedCallback;
  bool ownsResultCallback_ = false;
  Ref<ToastMessageWindow> toastWindow_;
};

}  // namespace korvo::game
