// The frame loop: time, determinism and the cost of a steady frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedAsserts;

// Calls World::Frame by hand to check how measured or fixed frame time becomes the Time values,
// that a settled frame allocates nothing, and that worlds and seeded random sequences stay
// independent. Mover gives the loop real work: it moves by the scaled delta and counts its late
// calls.
class Mover : public Component {
 public:
  void OnEveryFrame() override { GetTransform()->Translate({Time::DeltaTime(), 0, 0}); }
  void OnLateFrame() override { ++lateFrames; }
  int lateFrames = 0;
};

TEST(FrameTest, SteadyFrameAllocatesNothing) {
  World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  for (int i = 0; i < 200; ++i) GameObject::Create("Mover")->AddComponent<Mover>();
  // Two warm-up frames let first-frame work and buffer growth happen before counting starts.
  world.Frame(0);
  world.Frame(0);
  testing::AllocationScope scope;
  for (int i = 0; i < 10; ++i) world.Frame(0);
  EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(FrameTest, DeterministicModeDrivesEveryClock) {
  World world;
  world.SetFixedFrameTime(0.25);
  Time::SetTimeScale(0.5f);
  // Four frames of 0.25 give 1.0 unscaled; the scale of 0.5 halves that to 0.5, and the last delta
  // to 0.125.
  for (int i = 0; i < 4; ++i) world.Frame(123.0);  // the measured time is ignored
  EXPECT_EQ(Time::FrameCount(), 4);
  EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
  EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.125f);
}

TEST(FrameTest, LongStallIsClampedButAChosenFrameTimeIsKept) {
  World world;
  world.Frame(10.0);
  EXPECT_LE(Time::UnscaledDeltaTime(), 0.34f);
  world.SetFixedFrameTime(0.5);
  world.Frame(0);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
}

TEST(FrameTest, BadTimeScaleIsRefused) {
  World world;
  ExpectedAsserts asserts;
  Time::SetTimeScale(-1.0f);
  Time::SetTimeScale(std::nanf(""));
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(asserts.Count(), 2);
}

TEST(FrameTest, SameSeedSameSequenceAndRangesHold) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    // The integer range leaves out its upper end, so values run from 0 to 4; the float range below
    // may reach its end.
    const int value = a.Range(0, 5);
    EXPECT_EQ(value, b.Range(0, 5));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 5);
  }
  EXPECT_EQ(a.Range(3, 3), 3) << "an empty range gives its start";
  const float f = a.Range(-1.0f, 1.0f);
  EXPECT_GE(f, -1.0f);
  EXPECT_LE(f, 1.0f);
}

TEST(FrameTest, WorldsInOneProcessStayApart) {
  World first;
  GameObject::Create("A")->AddComponent<Mover>();
  first.Frame(0);
  {
    World second;
    EXPECT_EQ(&World::Current(), &second);
    EXPECT_EQ(second.EveryFrameCount(), 0u);
  }
  // Destroying the inner world makes the outer one current again, with its Mover still registered.
  EXPECT_EQ(&World::Current(), &first);
  EXPECT_EQ(first.EveryFrameCount(), 1u);
}

}  // namespace
}  // namespace korvo
