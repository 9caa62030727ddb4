// The advertisement stand-in: availability, overlay timing and results over frames.
#include "engine/platform/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    world.SetFixedFrameTime(0.1);
    ads.rewardedResultCallback = [this](RewardedResult result) { results.push_back(result); };
  }
  /// Frames until the overlay goes away (at most 100).
  int FramesShowing() {
    int frames = 0;
    // The limit of 100 turns an overlay that never closes into a wrong count instead of a hang.
    while (ads.IsShowing() && frames < 100) {
      world.Frame(0.1);
      ++frames;
    }
    return frames;
  }
  World world;
  // Bound from world during member initialisation, so world has to stay declared above it.
  AdManager& ads = world.Module<AdManager>();
  std::vector<RewardedResult> results;
};

TEST_F(AdManagerTest, RewardedVideoShowsForItsDurationThenReportsWhatItWasTold) {
  EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "nothing before initialisation";
  ads.Initialize("", false);
  for (RewardedResult told : {RewardedResult::Finished, RewardedResult::Skipped, RewardedResult::Failed}) {
    results.clear();
    ads.StandIn().rewardedResult = told;
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.Overlay().kind, AdKind::Rewarded);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one advertisement at a time";
    world.Frame(0.1);
    EXPECT_TRUE(results.empty());
    EXPECT_NEAR(ads.Overlay().elapsed, 0.1, 1e-6);
    // The frame stepped by hand above is added back: 19 counted here plus 1 makes 20, and 20
    // frames of 0.1 s are the default two seconds.
    EXPECT_EQ(FramesShowing() + 1, 20) << "two seconds of 0.1 s frames";
    EXPECT_EQ(results, std::vector<RewardedResult>{told});
  }
}

TEST_F(AdManagerTest, UnavailableVideoFailsOnTheNextFrameAndInterstitialsFollowReadiness) {
  ads.Initialize("", false);
  ads.StandIn().rewardedAvailable = false;
  ads.ShowRewardedVideo();
  EXPECT_TRUE(results.empty()) << "results never arrive inside the call";
  world.Frame(0.1);
  EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Failed});
  EXPECT_FALSE(ads.IsShowing());

  ads.StandIn().interstitialReady = false;
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.IsShowing());
  ads.StandIn().interstitialReady = true;
  // Half a second at 0.1 s a frame gives the five frames expected below; no frame is stepped by
  // hand this time, so nothing is added.
  ads.StandIn().durationSeconds = 0.5;
  ads.ShowInterstitial();
  EXPECT_EQ(ads.Overlay().kind, AdKind::Interstitial);
  EXPECT_EQ(FramesShowing(), 5);
  // The one entry is the Failed result from the first half of the test, as the vector was not
  // cleared.
  EXPECT_EQ(results.size(), 1u) << "interstitials report no rewarded result";
}

TEST_F(AdManagerTest, TheKeyIsNeverLoggedInFull) {
  LogCapture log;
  ads.Initialize("sk-live-0123456789abcdef", true);
  EXPECT_FALSE(log.Contains("0123456789"));
  EXPECT_TRUE(log.Contains("****cdef"));
  EXPECT_TRUE(ads.IsDebug());
}

TEST(AdStandInSettings, ParsesOptionsAndRefusesNonsense) {
  AdStandInSettings settings;
  std::string error;
  ASSERT_TRUE(ParseAdStandInSettings("rewarded=off,result=skipped,duration=0.25", settings, error)) << error;
  EXPECT_FALSE(settings.rewardedAvailable);
  EXPECT_TRUE(settings.interstitialReady);
  EXPECT_EQ(settings.rewardedResult, RewardedResult::Skipped);
  EXPECT_DOUBLE_EQ(settings.durationSeconds, 0.25);
  for (const char* bad : {"rewarded=maybe", "duration=-1", "duration=2x", "colour=red", "result="}) {
    // A fresh object for each bad text, so a field changed by a refused option would show against
    // the defaults.
    AdStandInSettings untouched;
    EXPECT_FALSE(ParseAdStandInSettings(bad, untouched, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    EXPECT_TRUE(untouched.rewardedAvailable && untouched.durationSeconds == 2.0) << "left as it was: " << bad;
  }
}

}  // namespace
}  // namespace korvo
