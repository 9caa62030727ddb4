// Where routines and tasks resume inside one frame, and that waiting costs
// no allocation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/task.h"
#include "engine/routine/task_scheduler.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"

namespace korvo {
namespace {

using Journal = std::vector<std::string>;

// Records what happens inside a frame as strings in a shared journal, and checks the order of
// component hooks, module phases, routines and tasks against it. Component hooks and a
// phase-subscribed module write to the same journal as endless coroutines, so one vector
// comparison covers the whole frame. A second group of endless coroutines, one kind for each sort
// of wait, is used to count heap allocations while nothing but waiting goes on.
class Hooks : public Component {
 public:
  void OnEveryFrame() override { journal->push_back("every-frame"); }
  void OnLateFrame() override { journal->push_back("late"); }
  Journal* journal = nullptr;
};

/// Stands in for the tween and render modules: notes its phase.
class PhaseProbe : public WorldModule {
 public:
  explicit PhaseProbe(World& world) : WorldModule(world) {
    world.Subscribe(FramePhase::Tweens, this);
    world.Subscribe(FramePhase::Render, this);
  }
  void OnPhase(FramePhase phase) override {
    // Two phases are subscribed, so whatever is not Tweens must be Render; a third subscription
    // would be noted as "render" too.
    journal->push_back(phase == FramePhase::Tweens ? "tweens" : "render");
  }
  Journal* journal = nullptr;
};

Routine EveryFrameRoutine(Journal* journal) {
  for (;;) {
    // The wait comes before the first entry, so starting the coroutine writes nothing and each
    // later entry marks a resumption.
    co_await NextFrame();
    journal->push_back("routine");
  }
}

Routine EndOfFrameRoutine(Journal* journal) {
  for (;;) {
    co_await WaitForEndOfFrame();
    journal->push_back("end-of-frame routine");
  }
}

Task<> EveryFrameTask(Journal* journal) {
  for (;;) {
    co_await NextFrame();
    journal->push_back("task");
  }
}

Task<> EndOfFrameTask(Journal* journal) {
  for (;;) {
    co_await WaitForEndOfFrame();
    journal->push_back("end-of-frame task");
  }
}

TEST(FrameOrderTest, HooksRoutinesTasksTweensLateRenderEndOfFrame) {
  World world;
  world.SetFixedFrameTime(0.1);
  Journal journal;
  // The probe is subscribed from its constructor on and writes through this pointer unchecked, so
  // it must be set before the first frame.
  world.Module<PhaseProbe>().journal = &journal;
  Hooks* hooks = GameObject::Create("Hooks")->AddComponent<Hooks>();
  hooks->journal = &journal;
  // Started in the opposite order on purpose: the phase decides, not the start.
  EndOfFrameTask(&journal);
  EveryFrameTask(&journal);
  StartRoutine(*hooks, EndOfFrameRoutine(&journal));
  StartRoutine(*hooks, EveryFrameRoutine(&journal));
  world.Frame(0);  // the first frame runs the first-frame hooks too
  journal.clear();
  world.Frame(0);
  EXPECT_EQ(journal, (Journal{"every-frame", "routine", "task", "tweens", "late", "render",
                              "end-of-frame routine", "end-of-frame task"}));
}

Routine StartedAtEndOfFrame(Journal* journal) {
  journal->push_back("started");
  co_await WaitForEndOfFrame();
  journal->push_back("its end of frame");
}

Routine StartsAnother(Journal* journal) {
  co_await WaitForEndOfFrame();
  // The new routine runs at once up to its own wait, so "started" is written within this
  // end-of-frame step. Its wait begins while that phase is under way and must not be met by it.
  StartSharedRoutine(StartedAtEndOfFrame(journal));
}

TEST(FrameOrderTest, EndOfFrameWaitBegunAtTheEndOfAFrameMeansTheNextOne) {
  World world;
  world.SetFixedFrameTime(0.1);
  Journal journal;
  StartSharedRoutine(StartsAnother(&journal));
  world.Frame(0);
  EXPECT_EQ(journal, Journal{"started"});
  world.Frame(0);
  EXPECT_EQ(journal, (Journal{"started", "its end of frame"}));
}

// Never done, so a coroutine that polls it stays suspended for the whole test.
struct Flag {
  bool IsDone() const { return false; }
};

Routine WaitsForever(int kind, const Flag* flag) {
  for (;;) {
    switch (kind) {
      case 0:
        co_await NextFrame();
        break;
      case 1:
        // Shorter than the 0.1 s frame, so this wait ends and is begun again each frame, whereas
        // the 0.25 s one lasts three frames. Both renewed and lasting waits are thus measured.
        co_await WaitForSeconds(0.05);
        break;
      case 2:
        co_await WaitForSecondsRealtime(0.25);
        break;
      case 3:
        co_await WaitForEndOfFrame();
        break;
      case 4:
        co_await WaitUntil([flag] { return flag->IsDone(); });
        break;
      default:
        co_await *flag;
        break;
    }
  }
}

Task<> TaskWaitsForever(int kind, const Flag* flag) {
  for (;;) {
    switch (kind) {
      case 0:
        co_await NextFrame();
        break;
      case 1:
        co_await Delay(0.05);
        break;
      case 2:
        co_await Delay(0.25, TimeMode::Real);
        break;
      case 3:
        co_await WaitForEndOfFrame();
        break;
      case 4:
        co_await WaitUntil([flag] { return flag->IsDone(); });
        break;
      default:
        co_await WhenAll(*flag);
        break;
    }
  }
}

class Host : public Component {};

TEST(FrameOrderTest, WaitingRoutinesAndTasksAllocateNothingPerFrame) {
  World world;
  world.SetFixedFrameTime(0.1);
  Flag flag;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  // With i % 6, each of the six kinds gets 20 rounds. A round starts two routines and one task,
  // which gives the 240 and 120 counted at the end.
  for (int i = 0; i < 120; ++i) {
    StartRoutine(*host, WaitsForever(i % 6, &flag));
    StartSharedRoutine(WaitsForever(i % 6, &flag));
    TaskWaitsForever(i % 6, &flag);
  }
  for (int i = 0; i < 5; ++i) world.Frame(0);  // lists reach their steady size
  // Opened after the starts and the warm-up frames, so that creating coroutines and growing lists
  // are not counted.
  testing::AllocationScope scope;
  for (int i = 0; i < 20; ++i) world.Frame(0);
  EXPECT_EQ(scope.Allocations(), 0u);
  // Shows that all the coroutines are still alive; had they ended, zero allocations would prove
  // nothing.
  EXPECT_EQ(world.Module<RoutineScheduler>().RunningCount(), 240u);
  EXPECT_EQ(world.Module<TaskScheduler>().WaitingCount(), 120u);
}

}  // namespace
}  // namespace korvo
