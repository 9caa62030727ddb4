// The in-app review stand-in answers what it was told, over frames.
#include "engine/platform/review_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

TEST(ReviewService, AnswersEachConfiguredCodeAtItsStepOverFrames) {
  // The answer set on the service, then the error expected from each step. ErrorLaunchingFlow lets
  // the request through and fails the launch; after a failed request the launch ends with
  // ErrorLaunchingFlow too.
  struct Case {
    ReviewErrorCode answer;
    ReviewErrorCode request;
    ReviewErrorCode launch;
  } cases[] = {
      {ReviewErrorCode::NoError, ReviewErrorCode::NoError, ReviewErrorCode::NoError},
      {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::ErrorRequestingFlow,
       ReviewErrorCode::ErrorLaunchingFlow},
      {ReviewErrorCode::ErrorLaunchingFlow, ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow},
      {ReviewErrorCode::StoreNotFound, ReviewErrorCode::StoreNotFound, ReviewErrorCode::ErrorLaunchingFlow},
  };
  for (const Case& c : cases) {
    // A new World for each case starts the counters at zero, so the counts of 1 below are exact.
    World world;
    LogCapture log;
    ReviewService& service = world.Module<ReviewService>();
    service.SetAnswer(c.answer);
    ReviewClient client = service.CreateClient();
    auto request = client.RequestReviewFlow();
    EXPECT_TRUE(log.Contains(LogType::Info, "review"));
    EXPECT_FALSE(request->IsDone());
    world.Frame(0.1);
    EXPECT_FALSE(request->IsDone()) << "takes more than one frame";
    world.Frame(0.1);
    // Stops the test here if the request is unfinished, because its result is used next.
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), c.request) << ReviewErrorCodeName(c.answer);

    auto launch = client.LaunchReviewFlow(request->GetResult());
    bool completed = false;
    // Connected before the frames run; the flag also records that the operation already counts as
    // done inside its own callback.
    launch->OnCompleted([&](ReviewOperation& done) { completed = done.IsDone(); });
    world.Frame(0.1);
    world.Frame(0.1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(launch->Error(), c.launch) << ReviewErrorCodeName(c.answer);
    EXPECT_EQ(service.RequestCount(), 1);
    EXPECT_EQ(service.LaunchCount(), 1);
  }
}

TEST(ReviewService, CodesKeepTheirNumbersAndNames) {
  // The numbers are written out so that reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(ReviewErrorCode::NoError), 0);
  EXPECT_EQ(static_cast<int>(ReviewErrorCode::ErrorRequestingFlow), 1);
  EXPECT_EQ(static_cast<int>(ReviewErrorCode::ErrorLaunchingFlow), 2);
  EXPECT_EQ(static_cast<int>(ReviewErrorCode::StoreNotFound), 3);
  EXPECT_EQ(ReviewErrorCodeName(ReviewErrorCode::ErrorRequestingFlow), "ErrorRequestingFlow");
}

}  // namespace
}  // namespace korvo
