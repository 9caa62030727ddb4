// The global time scale and the slow motion that ends after real time.
#include "game/device/time_scale_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/time.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedAsserts;

// Frames last 0.1 real seconds (the fixture's fixed frame time).
class TimeScaleSystemTest : public SystemTest {
 protected:
  TimeScaleSystem& TimeScale() { return *Korvo::GetSystem<TimeScaleSystem>(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
};

TEST_F(TimeScaleSystemTest, SetSlowerReplacedHalfWayEndsOneRealSecondAfterTheSecondCall) {
  TimeScale().SetSlower(0.2f, 1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
  Frames(5);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);

  TimeScale().SetSlower(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  Frames(5);  // one second after the first call: the first timer is gone
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  Frames(4);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  Frames(1);  // one real second after the second call, though only half a second of game time passed
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleSystemTest, SetTimeScaleDoesNotCancelAPendingReturnAndZeroDoesNotStretchTheWait) {
  TimeScale().SetSlower(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  TimeScale().SetTimeScale(0.7f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
  Frames(4);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

  TimeScale().SetTimeScale(0.0f);  // a plain scale stays until changed
  Frames(20);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeScaleSystemTest, RefusedScalesKeepTheCurrentOneAndSlowMotionStillEnds) {
  ExpectedAsserts asserts;
  TimeScale().SetTimeScale(0.5f);
  TimeScale().SetTimeScale(-1.0f);
  TimeScale().SetTimeScale(std::nanf(""));
  EXPECT_EQ(asserts.Count(), 2);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);

  TimeScale().SetSlower(std::nanf(""), 0.3f);
  EXPECT_EQ(asserts.Count(), 3);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaleSystemTest, SlowMotionOfAnInactiveSystemStillEnds) {
  TimeScale().GetGameObject()->SetActive(false);
  TimeScale().SetSlower(0.25f, 0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
  Frames(5);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace korvo::game::testing
