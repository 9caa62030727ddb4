/*
 * Checks two ways to wait for an event: a task that ends with an optional record, and a routine
 * after which the record is fetched from the awaiter. Sending an event does not finish the wait at
 * once; the world's next frames do. The handler counts show when listening ends: with the record's
 * arrival or, after a cancel, with the awaiter's destruction.
 */
#include "game/core/events/event_awaiter.h"

#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "engine/world/world.h"
#include "game/core/events/interface_events.h"

namespace korvo::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class EventAwaiterTest : public ::testing::Test {
 protected:
  EventAwaiterTest() { world.SetFixedFrameTime(kFrame); }
  World world;
};

TEST_F(EventAwaiterTest, TaskGetsTheLastRecordAndStopsListening) {
  EventAwaiter<SoundStatusChangedEvent> awaiter;
  Task<std::optional<SoundStatusChangedEvent>> task = awaiter.AwaitPhase();
  world.Frame(kFrame);
  EXPECT_FALSE(task.IsDone());
  SoundStatusChangedEvent::Create(false).Send();
  // Both records arrive before the next frame, so the task sees only what was stored last.
  SoundStatusChangedEvent::Create(true).Send();  // the last one wins
  world.Frame(kFrame);
  ASSERT_TRUE(task.IsDone());
  ASSERT_NE(task.Result(), nullptr);
  ASSERT_TRUE(task.Result()->has_value());
  EXPECT_TRUE((*task.Result())->SoundStatus);
  EXPECT_EQ(EventManager::Find()->HandlerCount<SoundStatusChangedEvent>(), 0u);
}

TEST_F(EventAwaiterTest, CancelledTaskGivesNothingAndListensUntilDestroyed) {
  CancellationTokenSource source;
  // Declared outside the block so that the task outlives the awaiter.
  Task<std::optional<SoundStatusChangedEvent>> task;
  {
    EventAwaiter<SoundStatusChangedEvent> awaiter;
    task = awaiter.AwaitPhase(source.Token());
    world.Frame(kFrame);
    source.Cancel();
    world.Frame(kFrame);
    ASSERT_TRUE(task.IsDone());
    // A cancelled task does have a result, but the optional inside it is empty.
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_FALSE(task.Result()->has_value());
    EXPECT_EQ(EventManager::Find()->HandlerCount<SoundStatusChangedEvent>(), 1u);
  }
  EXPECT_EQ(EventManager::Find()->HandlerCount<SoundStatusChangedEvent>(), 0u);
}

TEST_F(EventAwaiterTest, RoutineFormWaitsThenRetrievesTheRecord) {
  EnumerableEventAwaiter<MusicStatusChangedEvent> awaiter;
  bool finished = false;
  // The awaiter and the flag are parameters and not captures, because a coroutine's frame keeps
  // its parameters while captures stay in the lambda object.
  auto routine = [](EnumerableEventAwaiter<MusicStatusChangedEvent>& waiter, bool& done) -> Routine {
    co_await waiter.AwaitPhase();
    done = true;
  };
  RoutineHandle handle = StartSharedRoutine(routine(awaiter, finished));
  world.Frame(kFrame);
  EXPECT_FALSE(finished);
  MusicStatusChangedEvent::Create(true).Send();
  world.Frame(kFrame);
  // The routine waits on an inner wait, so it is given a second frame to finish.
  world.Frame(kFrame);
  EXPECT_TRUE(finished);
  EXPECT_EQ(EventManager::Find()->HandlerCount<MusicStatusChangedEvent>(), 0u);
  EXPECT_TRUE(awaiter.RetrieveData().MusicStatus);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace korvo::game
