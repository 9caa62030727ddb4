// Asynchronous tasks: eager start, waits, results, exceptions, cancellation
// and when-all.
#include "engine/routine/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/routine/task_scheduler.h"
#include "engine/world/game_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Checks tasks, which start running when their function is called and can be awaited, kept as a
// handle or dropped. As with routines, a fixed 0.1 s step makes each resumption fall in a known
// frame, and results come back through pointers to the test's locals. Slow, Fails and Counts are
// building blocks that end with a value, end with an exception or never end; other coroutines
// await them to show how values, errors and completion travel from one task to the next.
struct TaskTest : ::testing::Test {
  TaskTest() {
    world.SetFixedFrameTime(0.1);
    world.Frame(0);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }
  World world;
};

struct TaskFlag {
  bool done = false;
  bool IsDone() const { return done; }
};

Task<> Steps(std::vector<std::string>* log, std::shared_ptr<int> /*alive*/) {
  log->push_back("start " + std::to_string(Time::FrameCount()));
  co_await NextFrame();
  log->push_back("next frame " + std::to_string(Time::FrameCount()));
  // Counted from the frame in which the previous wait ended: start + 1 plus two frames of 0.1 s
  // gives start + 3.
  co_await Delay(0.2);
  log->push_back("delay " + std::to_string(Time::FrameCount()));
}

TEST_F(TaskTest, StartsAtOnceAndFreesItsFrameWhenForgotten) {
  std::vector<std::string> log;
  auto alive = std::make_shared<int>(0);
  const int64_t start = Time::FrameCount();
  // The returned task is dropped at once, yet the coroutine goes on and frees its frame, along
  // with its reference to alive, when it ends.
  Steps(&log, alive);  // fire and forget
  EXPECT_EQ(log, std::vector<std::string>{"start " + std::to_string(start)});
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"start " + std::to_string(start),
                                           "next frame " + std::to_string(start + 1),
                                           "delay " + std::to_string(start + 3)}));
  EXPECT_EQ(alive.use_count(), 1);
}

// The wait type is a template parameter so that timed waits and predicate waits can both be passed
// in.
template <class W>
Task<int> Slow(int value, W wait) {
  co_await wait;
  co_return value;
}

Task<std::string> Sum(std::vector<std::string>* log) {
  const int a = co_await Slow(1, NextFrame());
  // Starts here, one frame after Sum began, not when it is awaited. Its 0.3 s of real time take
  // three frames, so Sum resumes at start + 4 with 1 + 2.
  Task<int> b = Slow(2, Delay(0.3, TimeMode::Real));
  const int c = co_await b;
  log->push_back("resumed " + std::to_string(Time::FrameCount()));
  co_return std::to_string(a + c);
}

TEST_F(TaskTest, AwaitingATaskGivesItsValueInTheFrameItEnds) {
  Time::SetTimeScale(0.0f);  // real-time delays do not care
  std::vector<std::string> log;
  const int64_t start = Time::FrameCount();
  Task<std::string> sum = Sum(&log);
  EXPECT_FALSE(sum.IsDone());
  EXPECT_EQ(sum.Result(), nullptr);
  Frames(4);
  ASSERT_TRUE(sum.IsDone());
  ASSERT_NE(sum.Result(), nullptr);
  EXPECT_EQ(*sum.Result(), "3");
  EXPECT_EQ(log, std::vector<std::string>{"resumed " + std::to_string(start + 4)});
}

Task<int> Fails(WaitAwaiter wait) {
  co_await wait;
  throw std::runtime_error("task broke");
}

Task<> CatchesInner(std::string* caught) {
  try {
    // The await rethrows the inner task's exception here, so it counts as handled and does not
    // reach the log.
    co_await Fails(NextFrame());
  } catch (const std::runtime_error& error) {
    *caught = error.what();
  }
}

Task<> Counts(int* frames) {
  for (;;) {
    ++*frames;
    co_await NextFrame();
  }
}

TEST_F(TaskTest, ExceptionGoesToTheAwaiterOrIsLoggedWithoutStoppingTheLoop) {
  LogCapture log;
  int frames = 0;
  Counts(&frames);
  // Keeping a handle is not awaiting: this failure is logged although the handle is still held
  // when the log is checked. Together with the dropped task below, that makes two entries.
  Task<int> forgotten = Fails(NextFrame());
  Fails(WaitForSeconds(0.0));
  std::string caught;
  CatchesInner(&caught);
  Frames(3);
  EXPECT_EQ(frames, 4);
  EXPECT_TRUE(forgotten.IsDone());
  EXPECT_TRUE(forgotten.IsFaulted());
  EXPECT_EQ(forgotten.Result(), nullptr);
  EXPECT_EQ(caught, "task broke");
  EXPECT_EQ(log.Count(LogType::Exception), 2);  // the caught one is not logged
  EXPECT_TRUE(log.Contains(LogType::Exception, "task broke"));
}

Task<> ThrowsAtOnce() {
  throw std::runtime_error("before any wait");
  // Never reached, but its presence makes this function a coroutine. Without it the throw would go
  // straight to the caller instead of into the task.
  co_return;
}

TEST_F(TaskTest, ExceptionBeforeTheFirstWaitStaysInsideTheTask) {
  LogCapture log;
  Task<> task = ThrowsAtOnce();
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_TRUE(log.Contains(LogType::Exception, "before any wait"));
}

Task<> WaitsCancellably(const bool* ready, CancellationToken token, int* calls,
                        std::vector<std::string>* log) {
  // The await yields true when the predicate held and false when the token was cancelled;
  // cancellation throws nothing.
  const bool held = co_await WaitUntil(
      [ready, calls] {
        ++*calls;
        return *ready;
      },
      token);
  log->push_back(held ? "held" : "cancelled");
}

TEST_F(TaskTest, CancellationEndsAWaitQuietlyAndStopsPolling) {
  LogCapture log;
  bool ready = false;
  int calls = 0;
  std::vector<std::string> outcome;
  CancellationTokenSource source;
  WaitsCancellably(&ready, source.Token(), &calls, &outcome);
  Frames(2);
  // One test at the start and one in each of the two frames.
  EXPECT_EQ(calls, 3);
  source.Cancel();
  // Cancelling again has no further effect; a single "cancelled" is logged.
  source.Cancel();
  Frames(1);
  EXPECT_EQ(outcome, std::vector<std::string>{"cancelled"});
  EXPECT_EQ(calls, 3);  // the predicate is not called once cancelled
  EXPECT_TRUE(log.Entries().empty());

  outcome.clear();
  WaitsCancellably(&ready, source.Token(), &calls, &outcome);  // already cancelled: no wait at all
  EXPECT_EQ(outcome, std::vector<std::string>{"cancelled"});

  outcome.clear();
  // A cancelled source stays cancelled, so a wait that is meant to succeed needs a new one.
  CancellationTokenSource other;
  WaitsCancellably(&ready, other.Token(), &calls, &outcome);
  ready = true;
  Frames(1);
  EXPECT_EQ(outcome, std::vector<std::string>{"held"});

  EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
  EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

Routine RoutineForFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
}

class TaskHost : public Component {};

Task<> AwaitsAll(Task<int> task, TaskFlag* flag, std::shared_ptr<TaskFlag> shared,
                 std::vector<TaskFlag>* list, RoutineHandle routine, int64_t* resumedAt) {
  // Mixes the kinds of item accepted: a task, an object with IsDone(), a shared pointer to one, a
  // vector of them and a routine handle.
  co_await WhenAll(task, *flag, shared, *list, routine);
  *resumedAt = Time::FrameCount();
}

TEST_F(TaskTest, WhenAllResumesOnceEveryItemIsDone) {
  TaskHost* host = GameObject::Create("TaskHost")->AddComponent<TaskHost>();
  TaskFlag flag;
  auto shared = std::make_shared<TaskFlag>();
  std::vector<TaskFlag> list(3);
  int64_t resumedAt = -1;
  RoutineHandle routine = StartRoutine(*host, RoutineForFrames(2));
  Task<> all = AwaitsAll(Slow(5, Delay(0.1)), &flag, shared, &list, routine, &resumedAt);
  // The 0.1 s task and the two-frame routine are over by now, so only the flags hold the wait
  // back.
  Frames(3);
  EXPECT_EQ(resumedAt, -1);
  flag.done = true;
  shared->done = true;
  // A list is done only when all its elements are, so the third one still blocks.
  list[0].done = list[1].done = true;
  Frames(1);
  EXPECT_EQ(resumedAt, -1);
  list[2].done = true;
  Frames(1);
  EXPECT_EQ(resumedAt, Time::FrameCount());
  EXPECT_TRUE(all.IsDone());
}

Task<> AwaitsNothing(int* steps) {
  co_await WhenAll();
  std::vector<Task<int>> none;
  co_await WhenAll(none);
  co_await Task<>();  // an empty task counts as done
  ++*steps;
}

TEST_F(TaskTest, WhenAllOfNothingAndEmptyTasksGoOnAtOnce) {
  int steps = 0;
  AwaitsNothing(&steps);
  // No frame has been run, so none of the three waits suspended.
  EXPECT_EQ(steps, 1);
}

Task<> AwaitsFlag(TaskFlag* flag, int* resumed) {
  co_await *flag;
  ++*resumed;
}

Task<> AwaitsTask(Task<int> task, int* resumed) {
  co_await task;
  ++*resumed;
}

TEST_F(TaskTest, SeveralAwaitersOfOneTaskAllResume) {
  TaskFlag flag;
  int resumed = 0;
  AwaitsFlag(&flag, &resumed);
  Task<int> shared = Slow(1, NextFrame());
  // Both calls copy the handle, not the task, so two coroutines wait for the same single run of
  // Slow. After it ends the count is 2, and the flag's waiter adds the third later.
  AwaitsTask(shared, &resumed);
  AwaitsTask(shared, &resumed);
  Frames(2);
  EXPECT_EQ(resumed, 2);
  flag.done = true;
  Frames(1);
  EXPECT_EQ(resumed, 3);
}

Task<> Outer(Task<int> inner, std::shared_ptr<int> /*alive*/) { co_await inner; }

TEST_F(TaskTest, WorldTeardownDestroysWaitingTasksAndTheirAwaiters) {
  auto alive = std::make_shared<int>(0);
  // Declared outside the block so that the handle outlives the world and can still be asked about
  // its task.
  Task<int> inner;
  {
    World other;
    inner = Slow(1, WaitUntil([] { return false; }));
    Outer(inner, alive);
    Outer(Slow(2, WaitForEndOfFrame()), alive);
    EXPECT_EQ(alive.use_count(), 3);
    // The two Slow tasks wait on the scheduler. The Outer tasks wait for another task and are not
    // counted, though their frames hold the two extra references to alive.
    EXPECT_EQ(other.Module<TaskScheduler>().WaitingCount(), 2u);
  }
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_TRUE(inner.IsDone());  // abandoned: done, without a value
  EXPECT_EQ(inner.Result(), nullptr);
}

Task<> AwaitsRoutine(RoutineHandle routine, int64_t* resumedAt) {
  co_await routine;
  *resumedAt = Time::FrameCount();
}

TEST_F(TaskTest, TaskAwaitsARoutineHandle) {
  int64_t resumedAt = -1;
  const int64_t start = Time::FrameCount();
  // The routine starts before the task does and ends two frames later, and the task notices within
  // that same frame.
  AwaitsRoutine(StartSharedRoutine(RoutineForFrames(2)), &resumedAt);
  Frames(3);
  EXPECT_EQ(resumedAt, start + 2);  // routines run before tasks in a frame
}

}  // namespace
}  // namespace korvo
