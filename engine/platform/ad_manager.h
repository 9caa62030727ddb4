#pragma once
// AdManager: the publisher's advertisement service as the game sees it —
// initialise, rewarded videos (available / show, result callback) and
// interstitials (ready / show).
//
// The desktop back end is a stand-in: a shown advertisement is an overlay
// state lasting a couple of seconds of real (unscaled) time, which a renderer
// or the UI may draw from Overlay(). Availability, the rewarded result and
// the duration come from AdStandInSettings, settable by tests and options.
// Results always arrive on the main thread, from the frame after the call.
#include <functional>
#include <string>
#include <string_view>

#include "engine/world/world.h"

namespace korvo {

enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };
enum class AdKind { None, Interstitial, Rewarded };

struct AdStandInSettings {
  bool rewardedAvailable = true;
  bool interstitialReady = true;
  RewardedResult rewardedResult = RewardedResult::Finished;
  /// Real seconds an advertisement stays on screen.
  double durationSeconds = 2.0;
};

/// Reads "rewarded=on,interstitial=off,result=skipped,duration=0.5" (any subset, any order).
bool ParseAdStandInSettings(std::string_view text, AdStandInSettings& settings, std::string& error);

/// What is on screen: the kind of advertisement and how far it has run.
struct AdOverlay {
  AdKind kind = AdKind::None;
  double elapsed = 0.0;   ///< real seconds
  double duration = 0.0;  ///< real seconds
};

class AdManager : public WorldModule {
 public:
  explicit AdManager(World& world);
  ~AdManager() override;

  /// The ad manager of the current world.
  static AdManager& Current();

  /// The key is configuration: it is logged masked.
  void Initialize(std::string_view appKey, bool debug);
  bool IsInitialized() const { return initialized_; }
  bool IsDebug() const { return debug_; }

  bool IsRewardedVideoAvailable() const;
  /// Shows a rewarded video; the result callback hears how it ended (Failed at once when none is available).
  void ShowRewardedVideo();
  bool IsInterstitialReady() const;
  void ShowInterstitial();

  /// Called with the result whenever a rewarded video ends.
  std::function<void(RewardedResult)> rewardedResultCallback;

  bool IsShowing() const { return overlay_.kind != AdKind::None; }
  const AdOverlay& Overlay() const { return overlay_; }
  AdStandInSettings& StandIn() { return settings_; }

  void OnPhase(FramePhase phase) override;

 private:
  void Deliver(RewardedResult result);

  AdStandInSettings settings_;
  AdOverlay overlay_;
  bool initialized_ = false;
  bool debug_ = false;
  bool failurePending_ = false;  // a refused rewarded show reports Failed next frame
};

}  // namespace korvo
