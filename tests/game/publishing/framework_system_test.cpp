// FrameworkSystem: start-up, the interstitial rule, the rewarded flow, the
// readiness answer and the analytics lines in the data directory.
#include "game/publishing/framework_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/world/time.h"
#include "tests/game/publishing/publishing_fixture.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;

using FrameworkSystemTest = PublishingTest;

TEST_F(FrameworkSystemTest, StartUpRaisesTheLoadingBarInOrderAndInitialisesTheAds) {
  // The fixture creates the recorder before it asks for the system. The other way round, these
  // start-up steps would be sent with nobody listening.
  EXPECT_THAT(loadingBar->percentages, ElementsAre(25, 40, 60, 80));
  EXPECT_TRUE(Ads().IsInitialized());
  EXPECT_FALSE(Ads().IsDebug());
  EXPECT_EQ(framework->InterstitialFrequency(), 30);
  EXPECT_EQ(framework->InterstitialStartLevel(), 2);
  EXPECT_EQ(framework->HighestLevelNumber(), 0) << "nothing recorded before the first level load";
}

TEST_F(FrameworkSystemTest, InterstitialWaitsThirtySecondsOfGameTimeAfterStartUp) {
  LoadLevelWithHighestNumber(2);
  // The level is already high enough, so only the wait can hold the interstitial back. Frames of
  // half a second add up exactly, which makes 29 and 30 s precise moments.
  RunUntil(29.0);
  Interstitial();
  EXPECT_FALSE(InterstitialOnScreen()) << "29 s after initialisation";

  // Exactly 30 s is enough: the limit itself belongs to the allowed time.
  RunUntil(30.0);
  Interstitial();
  EXPECT_TRUE(InterstitialOnScreen()) << "30 s after initialisation";
  EXPECT_FLOAT_EQ(framework->LastTimeInterstitialShown(), 30.0f);

  RunUntil(40.0);
  // The first interstitial lasts one second and must be gone by now. If it were still up, the
  // check below could not tell a refused request from the old one.
  ASSERT_FALSE(Ads().IsShowing());
  Interstitial();
  EXPECT_FALSE(InterstitialOnScreen()) << "10 s after the last one";
}

TEST_F(FrameworkSystemTest, InterstitialIsNeverShownAtLevelOneNorWhenNotReady) {
  LoadLevelWithHighestNumber(1);
  // At each of these times the 30 s wait is over, so the level alone blocks the request. Level 2,
  // the start level itself, is allowed further down.
  for (double seconds : {30.0, 60.0, 300.0}) {
    RunUntil(seconds);
    Interstitial();
    EXPECT_FALSE(InterstitialOnScreen()) << seconds << " s";
  }

  LoadLevelWithHighestNumber(2);
  Ads().StandIn().interstitialReady = false;
  Interstitial();
  EXPECT_FALSE(InterstitialOnScreen());
  EXPECT_FLOAT_EQ(framework->LastTimeInterstitialShown(), 0.0f)
      << "a skipped interstitial does not restart the wait";
  // No frame runs between the refused request and this one. It can succeed only because the
  // refusal left the last shown time at zero.
  Ads().StandIn().interstitialReady = true;
  Interstitial();
  EXPECT_TRUE(InterstitialOnScreen());
}

TEST_F(FrameworkSystemTest, RewardedWithoutVideoShowsTheToastAndFailsAtOnce) {
  Ads().StandIn().rewardedAvailable = false;
  int completed = 0, failed = 0, skipped = 0, editor = 0;
  // Calling an empty std::function throws, so the failure path has to test the callback before it
  // calls it.
  ShowRewardedVideoEvent::Create({}, {}, {}, {}).Send();  // empty callbacks are allowed
  ShowRewardedVideoEvent::Create([&] { ++completed; }, [&] { ++failed; }, [&] { ++skipped; },
                                 [&] { ++editor; })
      .Send();
  EXPECT_EQ(failed, 1) << "at once, inside the send";
  EXPECT_TRUE(ToastShows("Ad is not ready!"));
  // A video would have ended long before five seconds. No late result may follow the immediate
  // failure or add a second one.
  RunUntil(5.0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(editor, 0);
  EXPECT_EQ(failed, 1);

  // Both requests came in one frame, before the new toast registered: still one toast.
  int toasts = 0;
  // The comparison yields 0 or 1, so the sum is the number of toast windows.
  for (IWindow* window : Windows().Windows()) toasts += dynamic_cast<ToastMessageWindow*>(window) != nullptr;
  EXPECT_EQ(toasts, 1);
}

TEST_F(FrameworkSystemTest, FinishedVideoCallsCompletedAndDelaysTheNextInterstitialByThirtySeconds) {
  LoadLevelWithHighestNumber(3);
  // At 40 s the wait that began at start-up has run out, so a refusal later in the test can only
  // come from the video.
  RunUntil(40.0);
  int completed = 0, failed = 0;
  double finishedAt = -1.0;
  ShowRewardedVideoEvent::Create(
      [&] {
        ++completed;
        finishedAt = Time::TimeSinceStart();
      },
      [&] { ++failed; }, {}, {})
      .Send();
  EXPECT_EQ(completed, 0) << "results arrive from a later frame";
  RunUntil(45.0);
  ASSERT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(ToastShows("Ad is not ready!"));
  // Rewarded videos and interstitials share this one time stamp, and the video writes it when it
  // ends, not when it starts.
  EXPECT_FLOAT_EQ(framework->LastTimeInterstitialShown(), static_cast<float>(finishedAt));

  // One half-second frame short of the limit, counted from the time noted in the callback.
  RunUntil(finishedAt + 29.5);
  Interstitial();
  EXPECT_FALSE(InterstitialOnScreen()) << "the 30 s start again at the end of the video";
  RunUntil(finishedAt + 30.0);
  Interstitial();
  EXPECT_TRUE(InterstitialOnScreen());
}

TEST_F(FrameworkSystemTest, VideoResultsReachTheCallbacksStoredForThem) {
  struct Case {
    RewardedResult result;
    int completed, skipped, failed;
  };
  for (const Case& c : {Case{RewardedResult::Finished, 1, 0, 0}, Case{RewardedResult::Skipped, 0, 1, 0},
                        Case{RewardedResult::Failed, 0, 0, 1}}) {
    Ads().StandIn().rewardedResult = c.result;
    int completed = 0, skipped = 0, failed = 0;
    // The callbacks go in as completed, failed, skipped and editor, while Case lists completed,
    // skipped, failed.
    ShowRewardedVideoEvent::Create([&] { ++completed; }, [&] { ++failed; }, [&] { ++skipped; }, {}).Send();
    // The callbacks hold references to this round's counters, so the result has to arrive before
    // the round ends. Two seconds cover the one-second video.
    RunUntil(Time::TimeSinceStart() + 2.0);
    EXPECT_EQ(completed, c.completed) << static_cast<int>(c.result);
    EXPECT_EQ(skipped, c.skipped) << static_cast<int>(c.result);
    EXPECT_EQ(failed, c.failed) << static_cast<int>(c.result);
  }
}

TEST_F(FrameworkSystemTest, ReadinessAnswerComesWithTheToastWhenNegative) {
  struct Case {
    bool developmentRun, editorReady, videoAvailable, answer;
  };
  // Outside a development run the answer follows the video's availability; in one it follows the
  // editor flag alone. The last two cases set the two against each other to show which is used.
  for (const Case& c : {Case{false, true, true, true}, Case{false, true, false, false},
                        Case{true, true, false, true}, Case{true, false, true, false}}) {
    PublishingSettings::Current().developmentRun = c.developmentRun;
    framework->editorAdIsReady = c.editorReady;
    Ads().StandIn().rewardedAvailable = c.videoAvailable;
    // A toast from an earlier round may still be open. Without clearing it, the third case, whose
    // answer is yes, would find the text left by the second.
    if (ToastMessageWindow* toast = Windows().Get<ToastMessageWindow>()) toast->toastText->SetText("");
    std::vector<bool> answers;
    IsRewardedAdReadyEvent::Create([&](bool ready) { answers.push_back(ready); }).Send();
    // Comparing the whole list also checks that the callback ran exactly once.
    EXPECT_THAT(answers, ElementsAre(c.answer)) << c.developmentRun << c.editorReady << c.videoAvailable;
    EXPECT_EQ(ToastShows("Ad is not ready!"), !c.answer)
        << c.developmentRun << c.editorReady << c.videoAvailable;
  }
  IsRewardedAdReadyEvent::Create({}).Send();  // no callback: the question alone
}

TEST_F(FrameworkSystemTest, DevelopmentRunCallsOnlyTheEditorCallback) {
  PublishingSettings::Current().developmentRun = true;
  int completed = 0, failed = 0, editor = 0;
  ShowRewardedVideoEvent::Create([&] { ++completed; }, [&] { ++failed; }, {}, [&] { ++editor; }).Send();
  // Long enough for a one-second video to have reported, had one been started.
  RunUntil(5.0);
  EXPECT_EQ(editor, 1);
  EXPECT_EQ(completed + failed, 0);
  EXPECT_FALSE(Ads().IsShowing());
}

TEST_F(FrameworkSystemTest, AnalyticsLinesCarryTheHighestLevelNumberOfTheLastLoad) {
  LoadLevelWithHighestNumber(4);
  EXPECT_EQ(framework->LevelName(), "0");
  // The number is copied when the level loads, so the lines below must say 4 and not 9.
  system->SetLevelIndex(9);  // changed after the load: not reported
  GamePlayingEvent::Create(nullptr).Send();
  GameWonEventOnCanvas::Create().Send();
  GameFailedEventOnCanvas::Create().Send();
  EXPECT_TRUE(log.Contains(LogType::Info, "Level completed: 4"));

  // The system is still alive, so its lines must have reached the disk while the events were
  // handled and not at shutdown.
  std::ifstream file(dataDir.path / "analytics.jsonl");
  ASSERT_TRUE(file) << "analytics.jsonl in the data directory";
  std::vector<std::pair<std::string, int>> lines;
  std::string line;
  while (std::getline(file, line)) {
    // Each line is a JSON document of its own. A malformed line or a missing field throws and
    // fails the test.
    const auto json = nlohmann::json::parse(line);
    lines.emplace_back(json.at("event").get<std::string>(), json.at("level").get<int>());
  }
  EXPECT_THAT(lines, ElementsAre(std::pair{std::string("level_started"), 4},
                                 std::pair{std::string("level_completed"), 4},
                                 std::pair{std::string("level_failed"), 4}));
}

TEST_F(FrameworkSystemTest, DestroyedSystemHearsNoMoreVideoResultsNorRequests) {
  int completed = 0;
  ShowRewardedVideoEvent::Create([&] { ++completed; }, {}, {}, {}).Send();
  // The video is running at this point. Destroying at once, not at the end of a frame, lets the
  // next line check that the system took its callback back from the ad manager.
  Object::DestroyImmediate(framework->GetGameObject());
  EXPECT_FALSE(static_cast<bool>(Ads().rewardedResultCallback));
  RunUntil(5.0);
  EXPECT_EQ(completed, 0);
  // Nothing is expected of these two except that sending them with the system gone does no harm.
  Interstitial();
  IsRewardedAdReadyEvent::Create([](bool) {}).Send();
}

}  // namespace
}  // namespace korvo::game::testing
