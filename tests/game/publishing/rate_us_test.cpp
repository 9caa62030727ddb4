// The rate-us prompt: the level test, the review flow over frames and its
// errors; the tolerant JSON reader of remote values.
#include <gtest/gtest.h>

#include "engine/platform/review_service.h"
#include "game/core/events/events.h"
#include "game/publishing/rate_us_handler.h"
#include "game/publishing/remote_configuration_system.h"
#include "tests/game/flow/level_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

class RateUsTest : public LevelSystemTest {
 protected:
  RateUsTest() {
    handler = GameObject::Create("RateUs")->AddComponent<RateUsHandler>();
    ReviewService::Current();
  }
  void Frames(int count) {
    // A frame is 0.1 s, so the usual six frames give a review flow 0.6 s to finish both its
    // request and its launch.
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
  ReviewService& Review() { return ReviewService::Current(); }
  RateUsHandler* handler = nullptr;
};

TEST_F(RateUsTest, OnlyTheLevelAfterRateUsLevelStartsTheReviewFlow) {
  EXPECT_EQ(Korvo::GetSystem<RemoteConfigurationSystem>()->RateUsLevel(), 2);
  struct Case {
    int highestLevel;
    int requests;
  };
  // The service's counters are not reset between cases, so the expected value is a running total:
  // 0, then 1, and still 1.
  int expected = 0;
  // The match is exact: with a rate-us level of 2, only a highest level of 3 asks. Level 4 is past
  // it and does not.
  for (const Case& c : {Case{2, 0}, Case{3, 1}, Case{4, 0}}) {
    system->SetLevelIndex(c.highestLevel);
    RequestRateUsEvent::Create().Send();
    Frames(6);
    expected += c.requests;
    EXPECT_EQ(Review().RequestCount(), expected) << "level " << c.highestLevel;
    EXPECT_EQ(Review().LaunchCount(), expected) << "level " << c.highestLevel;
  }
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(RateUsTest, EachRequestAtTheLevelAsksAgainAndADisabledHandlerHearsNothing) {
  system->SetLevelIndex(3);
  RequestRateUsEvent::Create().Send();
  // The second request comes before a frame has run, while the first flow is still open. Both must
  // run to their launch, as neither replaces the other.
  RequestRateUsEvent::Create().Send();
  Frames(6);
  EXPECT_EQ(Review().RequestCount(), 2);
  EXPECT_EQ(Review().LaunchCount(), 2);

  handler->SetEnabled(false);
  RequestRateUsEvent::Create().Send();
  Frames(6);
  EXPECT_EQ(Review().RequestCount(), 2);
}

TEST_F(RateUsTest, ALevelSystemDestroyedAfterTheFirstRequestIsLookedUpAgain) {
  system->SetLevelIndex(3);
  RequestRateUsEvent::Create().Send();  // the handler finds the systems
  Frames(6);
  EXPECT_EQ(Review().RequestCount(), 1);

  // The handler has already found the level system and may hold on to it. Destroying it at once
  // means that the next request meets a system that is gone and must find the one made by Build.
  Object::DestroyImmediate(system->GetGameObject());
  Build();  // a new level system in its place
  system->SetLevelIndex(3);
  RequestRateUsEvent::Create().Send();
  Frames(6);
  EXPECT_EQ(Review().RequestCount(), 2);
}

TEST_F(RateUsTest, ReviewFlowWaitsForEachStepAndLogsItsErrors) {
  ExpectedErrors errors;
  struct Case {
    ReviewErrorCode answer;
    // Counts launch attempts, not successes: ErrorLaunchingFlow fails during the launch and still
    // adds one, while the two request errors stop before it.
    int launches;
    const char* error;  // nullptr: none
  };
  // Running total over the cases: 1, 1, 1 and 2.
  int launches = 0;
  for (const Case& c :
       {Case{ReviewErrorCode::NoError, 1, nullptr},
        Case{ReviewErrorCode::ErrorRequestingFlow, 0, "Error while getting review flow: ErrorRequestingFlow"},
        Case{ReviewErrorCode::StoreNotFound, 0, "Error while getting review flow: StoreNotFound"},
        Case{ReviewErrorCode::ErrorLaunchingFlow, 1,
             "Error while getting launch flow: ErrorLaunchingFlow"}}) {
    // Emptied each round, so that the error count below covers this answer alone.
    log.Clear();
    Review().SetAnswer(c.answer);
    // Called directly, without an event or a level being set, as only the flow matters here. No
    // frame has run when the launch count is checked next.
    handler->TryToShow();
    EXPECT_EQ(Review().LaunchCount(), launches) << "the launch waits for the request";
    Frames(6);
    launches += c.launches;
    EXPECT_EQ(Review().LaunchCount(), launches) << static_cast<int>(c.answer);
    if (c.error) {
      EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.error;
      EXPECT_EQ(log.Count(LogType::Error), 1);
    } else {
      EXPECT_EQ(log.Count(LogType::Error), 0);
    }
  }
}

// The defaults differ from the fallback used below in both fields, so a result shows where each
// value came from.
struct RemoteValues {
  int RateUsLevel = 2;
  std::string Store = "none";
  bool operator==(const RemoteValues&) const = default;
};
// The reader generated by this macro throws when a field is missing, so a partial record can be
// read only if TryGetJson supplies the rest. The macro must stand in the type's own namespace for
// the library to find its functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RemoteValues, RateUsLevel, Store)

TEST(RemoteConfigurationTryGetJson, ReadsFieldsByNameAndFallsBackToTheDefault) {
  const RemoteValues fallback{7, "default"};
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson(R"({"RateUsLevel": 5, "Store": "play"})", fallback),
            (RemoteValues{5, "play"}));
  // Text held in a std::string is accepted too, and the order of the fields does not matter.
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson(std::string(R"({"Store":"x","RateUsLevel":4})"), fallback),
            (RemoteValues{4, "x"}));
  // The null pointer is cast because a bare nullptr would keep the list from having a single
  // element type. Some texts are valid JSON but no record, such as a list or null. One wrongly
  // typed field rejects the whole record, even though its Store could be read.
  for (const char* text : {static_cast<const char*>(nullptr), "", "{", "{\"RateUsLevel\": }", "[1, 2]",
                           "{\"RateUsLevel\": \"five\", \"Store\": \"x\"}", "null",
                           "{\"RateUsLevel\": 5, \"Store\": \"x\"} trailing"}) {
    EXPECT_EQ(RemoteConfigurationSystem::TryGetJson(text, fallback), fallback) << (text ? text : "(missing)");
  }
  // A partial record keeps the fields it sent; the others are those of a new record, not of the fallback.
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson(R"({"Store": "x"})", fallback), (RemoteValues{2, "x"}));
  // An unknown field is ignored, and the missing Store becomes "none", not the fallback's
  // "default".
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson(R"({"RateUsLevel": 9, "Extra": 1})", fallback),
            (RemoteValues{9, "none"}));
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson("3", 0), 3);
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson("3.5e99", 1), 1) << "not an integer";
  // The largest int is 2147483647. Merely cutting the number down to 32 bits would give 705032704,
  // so the range has to be checked before converting.
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson("5000000000", 1), 1) << "out of range for int";
  EXPECT_EQ(RemoteConfigurationSystem::TryGetJson("-5000000000", 1), 1) << "out of range for int";
}

}  // namespace
}  // namespace korvo::game::testing
