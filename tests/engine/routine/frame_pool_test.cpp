// Coroutine frames come from the frame pool: a routine or task started after
// the pool was warmed (or after one of its size ended) allocates nothing, an
// ended one gives its block back, and a frame too large for the pool still
// works through the heap.
#include "engine/routine/frame_pool.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/task.h"
#include "engine/routine/task_scheduler.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"

namespace korvo {
namespace {

Routine CountTwice(int* ticks) {
  ++*ticks;
  co_await NextFrame();
  ++*ticks;
}

Task<int> DoubleNextFrame(int value) {
  co_await NextFrame();
  co_return 2 * value;
}

/// A frame larger than every size class.
Routine HugeFrame(int* ticks) {
  std::array<char, 8192> scratch{};
  scratch[static_cast<size_t>(*ticks) % scratch.size()] = 1;
  co_await NextFrame();
  *ticks += scratch[0] + 1;
}

class FramePoolTest : public ::testing::Test {
 protected:
  FramePoolTest() {
    world.SetFixedFrameTime(1.0 / 60.0);
    world.Module<RoutineScheduler>().Reserve(16);
    world.Module<TaskScheduler>().Reserve(16);
  }
  World world;
};

TEST_F(FramePoolTest, WarmedRoutinesAndTasksStartRunAndEndWithoutAllocating) {
  PrewarmCoroutineFrames(1024, 8);
  int ticks = 0;
  const testing::AllocationScope scope;
  for (int round = 0; round < 3; ++round) {
    StartSharedRoutine(CountTwice(&ticks));
    Task<int> doubled = DoubleNextFrame(round);
    world.Frame(0);
    world.Frame(0);
    ASSERT_NE(doubled.Result(), nullptr);
    EXPECT_EQ(*doubled.Result(), 2 * round);
  }
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(FramePoolTest, AnEndedFrameGivesItsBlockBackForTheNextOfItsSize) {
  int ticks = 0;
  StartSharedRoutine(CountTwice(&ticks));  // a block of its class exists from here on
  world.Frame(0);
  // The class of this routine's frame: the one whose free count just went up by one.
  size_t frameClass = 0;
  for (size_t bytes = 64; bytes <= 4096 && frameClass == 0; bytes += 64) {
    const size_t before = FreeCoroutineFrames(bytes);
    StartSharedRoutine(CountTwice(&ticks));
    if (FreeCoroutineFrames(bytes) + 1 == before) frameClass = bytes;
    world.Frame(0);
    world.Frame(0);
    EXPECT_EQ(FreeCoroutineFrames(bytes), before) << bytes << " bytes";
  }
  EXPECT_NE(frameClass, 0u) << "no size class handed out the frame";
}

TEST_F(FramePoolTest, AFrameLargerThanThePoolTakesTheHeapAndStillRuns) {
  int ticks = 0;
  const testing::AllocationScope scope;
  StartSharedRoutine(HugeFrame(&ticks));
  world.Frame(0);
  world.Frame(0);
  EXPECT_EQ(ticks, 2);
  EXPECT_GE(scope.Allocations(), 1u);
}

}  // namespace
}  // namespace korvo
