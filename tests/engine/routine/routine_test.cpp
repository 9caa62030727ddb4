// Timed routines: waits, nesting, ownership and stopping.
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedAsserts;

// Runs small coroutines on a world with a fixed 0.1 s step and checks in which frame they resume,
// who owns them and what stops them. The coroutines report through pointers to locals of the test:
// a frame number, a tick count or a log of strings. StartRoutine runs a routine at once up to its
// first suspension, and from then on world.Frame() moves it along, so expected tick counts are one
// more than the frames run. A shared_ptr held by a coroutine's frame shows through its use count
// whether that frame has been destroyed.
class RoutineHost : public Component {};

struct RoutineTest : ::testing::Test {
  RoutineTest() {
    // Every Frame(0) then advances time by 0.1 s, which lets the tests turn durations into exact
    // frame counts.
    world.SetFixedFrameTime(0.1);
    world.Frame(0);
    object = GameObject::Create("RoutineHost");
    host = object->AddComponent<RoutineHost>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }
  World world;
  GameObject* object = nullptr;
  RoutineHost* host = nullptr;
};

// Callers preset the result to -1, so that value afterwards means the wait has not ended yet.
Routine WaitOnce(WaitAwaiter wait, int64_t* resumedAt) {
  co_await wait;
  *resumedAt = Time::FrameCount();
}

// Loops until stopped; `alive` is held by the frame, so its use count tells
// whether the frame has been destroyed.
Routine Ticker(int* ticks, std::shared_ptr<int> /*alive*/) {
  for (;;) {
    // Counts before waiting: the start gives tick 1, and two frames later the count is 3.
    ++*ticks;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, TimeWaitsLastAtLeastOneFrameOnTheirOwnClock) {
  struct Case {
    const char* name;
    WaitAwaiter wait;
    float timeScale;
    int64_t frames;  // frames of 0.1 s until the routine resumes
  };
  // A wait ends in the first frame that reaches its length. For 0.25 s, two frames give 0.2 s,
  // which is too little, so it takes three. At half speed a frame adds 0.05 s of scaled time, so
  // 0.3 s takes six.
  const Case cases[] = {
      {"next frame", NextFrame(), 1.0f, 1},
      {"zero seconds", WaitForSeconds(0.0), 1.0f, 1},
      {"negative seconds", WaitForSeconds(-2.0), 1.0f, 1},
      {"0.3 s", WaitForSeconds(0.3), 1.0f, 3},
      {"0.25 s", WaitForSeconds(0.25), 1.0f, 3},
      {"0.3 s at half speed", WaitForSeconds(0.3), 0.5f, 6},
      {"0.3 s real time, time stopped", WaitForSecondsRealtime(0.3), 0.0f, 3},
      {"Delay real time, time stopped", Delay(0.2, TimeMode::Real), 0.0f, 2},
      {"0 s real time", WaitForSecondsRealtime(0.0), 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    int64_t resumedAt = -1;
    const int64_t start = Time::FrameCount();
    StartRoutine(*host, WaitOnce(c.wait, &resumedAt));
    // Well beyond the longest case of six frames, so the routine has finished writing to resumedAt
    // before that variable goes out of scope.
    Frames(20);
    EXPECT_EQ(resumedAt - start, c.frames);
  }
}

TEST_F(RoutineTest, ScaledWaitStallsWhileTimeIsStopped) {
  Time::SetTimeScale(0.0f);
  int64_t resumedAt = -1;
  StartRoutine(*host, WaitOnce(WaitForSeconds(0.1), &resumedAt));
  // At scale 0 these ten frames add nothing to the wait; the whole 0.1 s is still due and is
  // covered by the single frame run at normal speed.
  Frames(10);
  EXPECT_EQ(resumedAt, -1);
  Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(resumedAt, Time::FrameCount());
}

TEST_F(RoutineTest, NanSecondsAreLoggedAndWaitOneFrame) {
  ExpectedAsserts asserts;
  int64_t resumedAt = -1;
  const int64_t start = Time::FrameCount();
  // Comparisons with NaN are false, so a deadline computed from it would never count as reached.
  // The wait has to fall back to one frame instead.
  StartRoutine(*host, WaitOnce(WaitForSeconds(std::nan("")), &resumedAt));
  Frames(2);
  EXPECT_EQ(resumedAt - start, 1);
  EXPECT_TRUE(asserts.Contains("NaN"));
}

Routine UntilThenWhile(const bool* flag, std::vector<int64_t>* marks) {
  co_await WaitUntil([flag] { return *flag; });
  marks->push_back(Time::FrameCount());
  // The flag is still true when the first wait passes, so this one suspends in the same step.
  co_await WaitWhile([flag] { return *flag; });
  marks->push_back(Time::FrameCount());
}

TEST_F(RoutineTest, PredicatesAreTestedAtOnceThenOncePerFrame) {
  bool flag = true;
  std::vector<int64_t> marks;
  const int64_t start = Time::FrameCount();
  StartRoutine(*host, UntilThenWhile(&flag, &marks));
  ASSERT_EQ(marks.size(), 1u);  // already true: no suspension
  EXPECT_EQ(marks[0], start);
  Frames(3);
  EXPECT_EQ(marks.size(), 1u);
  flag = false;
  // Three frames passed with the flag set; the fourth is the first to test it after the change,
  // hence start + 4.
  Frames(1);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[1], start + 4);
}

struct Switch {
  bool done = false;
  bool IsDone() const { return done; }
};

Routine AwaitPollables(Switch* direct, std::shared_ptr<SceneOperation> operation,
                       std::vector<std::string>* log) {
  // The switch is polled through a raw pointer and must outlive the routine, while the scene
  // operation is kept alive by the shared_ptr in the coroutine's frame.
  co_await *direct;
  log->push_back("direct");
  co_await operation;
  log->push_back("operation");
  co_await std::shared_ptr<SceneOperation>();  // a null pointer counts as done
  log->push_back("null");
}

TEST_F(RoutineTest, AwaitsPollablesAndSharedPointersToThem) {
  // Registered with its full path but loaded below by its last part, "Extra".
  world.Scenes().AddToBuildList("Scenes/Extra", [](Scene&) {});
  Switch direct;
  std::vector<std::string> log;
  std::shared_ptr<SceneOperation> operation = world.Scenes().LoadSceneAsync("Extra");
  StartRoutine(*host, AwaitPollables(&direct, operation, &log));
  // The load may progress meanwhile, but the routine is still held at its first wait, so nothing
  // is logged.
  Frames(2);
  EXPECT_TRUE(log.empty());
  direct.done = true;
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"direct"});
  Frames(10);
  ASSERT_TRUE(operation->IsDone());
  EXPECT_EQ(log, (std::vector<std::string>{"direct", "operation", "null"}));
}

Routine Inner(std::vector<std::string>* log, int frames) {
  log->push_back("inner begins");
  // With frames at 0 the loop never suspends, and the routine begins and ends in one go.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  log->push_back("inner ends " + std::to_string(Time::FrameCount()));
}

Routine Outer(std::vector<std::string>* log, int innerFrames) {
  log->push_back("outer begins");
  co_await Inner(log, innerFrames);
  log->push_back("outer resumes " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, OuterRoutineResumesAsSoonAsTheInnerOneEnds) {
  std::vector<std::string> log;
  const int64_t start = Time::FrameCount();
  // Both routines begin inside this call. The inner one then waits two frames, so its end and the
  // outer one's resumption both carry start + 2.
  RoutineHandle handle = StartRoutine(*host, Outer(&log, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins"}));
  Frames(2);
  const std::string end = std::to_string(start + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins", "inner ends " + end,
                                           "outer resumes " + end}));
  EXPECT_FALSE(handle.IsRunning());

  log.clear();
  StartRoutine(*host, Outer(&log, 0));  // an inner routine without waits: no frame lost
  const std::string now = std::to_string(Time::FrameCount());
  EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins", "inner ends " + now,
                                           "outer resumes " + now}));
}

// Moving the pointer on leaves the nested pair with a single reference, held by the inner frame.
Routine OuterOfTicker(int* ticks, std::shared_ptr<int> alive) { co_await Ticker(ticks, std::move(alive)); }

TEST_F(RoutineTest, RoutineStopsWithItsOwner) {
  struct Case {
    const char* name;
    void (*stop)(GameObject* object, RoutineHost* host, std::vector<RoutineHandle>& handles);
    int extraTicks;  // ticks after the stop request (deferred destroy runs the frame out)
  };
  const Case cases[] = {
      {"deactivate", [](GameObject* o, RoutineHost*, std::vector<RoutineHandle>&) { o->SetActive(false); },
       0},
      {"deactivate parent",
       [](GameObject* o, RoutineHost*, std::vector<RoutineHandle>&) {
         // The child's own active flag stays set here; it becomes inactive only through its
         // parent.
         o->GetTransform()->Parent()->GetGameObject()->SetActive(false);
       },
       0},
      {"destroy object at frame end",
       [](GameObject* o, RoutineHost*, std::vector<RoutineHandle>&) { Object::Destroy(o); }, 1},
      {"destroy object now",
       [](GameObject* o, RoutineHost*, std::vector<RoutineHandle>&) { Object::DestroyImmediate(o); }, 0},
      {"destroy component now",
       [](GameObject*, RoutineHost* h, std::vector<RoutineHandle>&) { Object::DestroyImmediate(h); }, 0},
      {"stop all", [](GameObject*, RoutineHost* h, std::vector<RoutineHandle>&) { StopAllRoutines(*h); }, 0},
      {"stop by handle",
       [](GameObject*, RoutineHost*, std::vector<RoutineHandle>& handles) {
         for (RoutineHandle& handle : handles) StopRoutine(handle);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    RoutineHost* owner = child->AddComponent<RoutineHost>();
    auto alive = std::make_shared<int>(0);
    int ticks = 0, nestedTicks = 0;
    // Turns false once the child is destroyed, which later tells whether there is an object left
    // to reactivate.
    Ref<GameObject> childRef(child);
    std::vector<RoutineHandle> handles{
        StartRoutine(*owner, Ticker(&ticks, alive)),
        StartRoutine(*owner, OuterOfTicker(&nestedTicks, alive))};  // a nested pair
    Frames(2);
    ASSERT_EQ(ticks, 3);
    // One reference is the local variable, one belongs to the plain ticker and one to the nested
    // pair.
    ASSERT_EQ(alive.use_count(), 3);
    // StopRoutine empties the handle it is given, so the state afterwards is asked through a copy.
    const RoutineHandle first = handles[0];
    c.stop(child, owner, handles);
    Frames(3);
    EXPECT_EQ(ticks, 3 + c.extraTicks);
    EXPECT_EQ(nestedTicks, 3 + c.extraTicks);
    EXPECT_EQ(alive.use_count(), 1) << "the routine frames were not destroyed";
    EXPECT_FALSE(first.IsRunning());
    if (childRef) {
      // Either object may have been switched off, depending on the case, so both are switched on
      // again.
      parent->SetActive(true);
      child->SetActive(true);  // coming back does not restart anything
      Frames(2);
      EXPECT_EQ(ticks, 3 + c.extraTicks);
    }
    // Removes whatever is left of this case, the child included, before the next one builds its
    // own pair.
    Object::DestroyImmediate(parent);
  }
}

class StartsInEveryFrame : public Component {
 public:
  void OnEveryFrame() override {
    // The guard allows one start only; a second would write to the same resumedAt and blur the
    // result.
    if (!started) StartRoutine(*this, WaitOnce(NextFrame(), &resumedAt));
    started = true;
  }
  bool started = false;
  int64_t resumedAt = -1;
};

Routine StartsAnotherInItsStep(RoutineHost* owner, int64_t* resumedAt) {
  co_await NextFrame();
  StartRoutine(*owner, WaitOnce(NextFrame(), resumedAt));  // started during the walk
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameResumesInTheNextOne) {
  auto* hook = GameObject::Create("Hook")->AddComponent<StartsInEveryFrame>();
  int64_t resumedAt = -1;
  StartRoutine(*host, StartsAnotherInItsStep(host, &resumedAt));
  Frames(1);  // the hook's first frame: it starts its routine before the walk
  const int64_t started = Time::FrameCount();
  // One routine was started by a hook before the walk over the routines and the other from within
  // it. Neither may have its NextFrame wait met in that same frame.
  EXPECT_EQ(hook->resumedAt, -1);
  EXPECT_EQ(resumedAt, -1);
  Frames(1);
  EXPECT_EQ(hook->resumedAt, started + 1);
  EXPECT_EQ(resumedAt, started + 1);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  int ticks = 0;
  StartRoutine(*host, Ticker(&ticks, nullptr));
  host->SetEnabled(false);
  Frames(2);
  // One tick at the start and one for each of the two frames: a disabled component keeps its
  // routines as long as its object is active.
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  LogCapture log;
  object->SetActive(false);
  int ticks = 0;
  RoutineHandle handle = StartRoutine(*host, Ticker(&ticks, nullptr));
  EXPECT_FALSE(handle);
  // Calling Ticker only creates the coroutine. Its body waits for StartRoutine to run it, so a
  // refused start leaves no tick behind.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "inactive"));
}

struct SelfStop {
  RoutineHandle handle;
  int steps = 0;
};

Routine StopsItself(SelfStop* self) {
  for (;;) {
    ++self->steps;
    // The first step runs inside StartRoutine, before the handle has been assigned, so step 2 is
    // the earliest at which the routine can name itself. The body still runs on to its next wait
    // and is not resumed after it.
    if (self->steps == 2) StopRoutine(self->handle);
    co_await NextFrame();
  }
}

Routine StopsEverythingFromInside(RoutineHost* owner, std::vector<std::string>* log) {
  log->push_back("child step");
  co_await NextFrame();
  StopAllRoutines(*owner);  // the parent is suspended on us, we are executing
  log->push_back("child after stop");
  co_await Inner(log, 1);  // a stopped routine starts no child
  log->push_back("child resumed");
}

Routine ParentOfStopper(RoutineHost* owner, std::vector<std::string>* log) {
  co_await StopsEverythingFromInside(owner, log);
  log->push_back("parent resumed");
}

TEST_F(RoutineTest, RoutineStoppedInsideItsOwnStepNeverRunsAgain) {
  SelfStop self;
  self.handle = StartRoutine(*host, StopsItself(&self));
  Frames(5);
  EXPECT_EQ(self.steps, 2);
  EXPECT_FALSE(self.handle);

  std::vector<std::string> log;
  StartRoutine(*host, ParentOfStopper(host, &log));
  Frames(4);
  // "inner begins" is missing too, so the awaited child never ran its body after the stop.
  EXPECT_EQ(log, (std::vector<std::string>{"child step", "child after stop"}));
  EXPECT_EQ(world.Module<RoutineScheduler>().RunningCount(), 0u);
}

Routine PredicateStopsItsOwnRoutine(RoutineHost* owner, CancellationToken token, int* calls, bool* resumed) {
  co_await WaitUntil(
      [owner, calls] {
        ++*calls;
        if (*calls == 2) StopAllRoutines(*owner);  // from inside the walk's test of this very wait
        return false;
      },
      token);
  *resumed = true;
}

TEST_F(RoutineTest, PredicateMayStopTheRoutineItBelongsTo) {
  CancellationTokenSource source;
  int calls = 0;
  bool resumed = false;
  StartRoutine(*host, PredicateStopsItsOwnRoutine(host, source.Token(), &calls, &resumed));
  Frames(3);
  // The first call is made at the start and the second in the first frame, where it stops the
  // routine. The two remaining frames must not call it again.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(world.Module<RoutineScheduler>().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingTwiceOrAfterTheEndIsHarmless) {
  int64_t resumedAt = -1;
  RoutineHandle finished = StartRoutine(*host, WaitOnce(NextFrame(), &resumedAt));
  RoutineHandle copy = finished;
  Frames(1);
  EXPECT_TRUE(finished);  // a handle still names its ended routine
  EXPECT_TRUE(finished.IsDone());
  int ticks = 0;
  RoutineHandle running = StartRoutine(*host, Ticker(&ticks, nullptr));  // may reuse the slot
  // These handles name the ended routine. Even if its slot now belongs to the new ticker, stopping
  // them must not touch that one, which the second tick confirms.
  StopRoutine(finished);
  StopRoutine(finished);
  StopRoutine(copy);
  RoutineHandle empty;
  StopRoutine(empty);
  Frames(1);
  EXPECT_TRUE(running.IsRunning());
  EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, SharedRunnerIgnoresComponentsAndStopsAllAtOnce) {
  int first = 0, second = 0;
  RoutineHandle handle = StartSharedRoutine(Ticker(&first, nullptr));
  StartSharedRoutine(Ticker(&second, nullptr));
  object->SetActive(false);
  // Neither the inactive object nor this call concerns shared routines, so both go on to tick 3
  // and end only with StopAllSharedRoutines.
  StopAllRoutines(*host);
  Frames(2);
  EXPECT_EQ(first, 3);
  StopAllSharedRoutines();
  Frames(2);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 3);
  EXPECT_FALSE(handle.IsRunning());
}

Routine Throws(int* reached) {
  ++*reached;
  co_await NextFrame();
  throw std::runtime_error("broken routine");
}

Routine WaitsForThrower(int* reached) {
  co_await Throws(reached);
  ++*reached;  // the inner one ended, by an exception
}

TEST_F(RoutineTest, ExceptionEndsOnlyItsRoutineAndIsLogged) {
  LogCapture log;
  int reached = 0, ticks = 0;
  StartRoutine(*host, Throws(&reached));
  StartRoutine(*host, WaitsForThrower(&reached));
  StartRoutine(*host, Ticker(&ticks, nullptr));
  Frames(3);
  // Each thrower counts once before its wait, making two. The third comes from the waiting
  // routine, which simply resumes, as the exception is not passed on to it.
  EXPECT_EQ(reached, 3);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(log.Count(LogType::Exception), 2);
  EXPECT_TRUE(log.Contains(LogType::Exception, "broken routine"));
  EXPECT_TRUE(log.Contains(LogType::Exception, "RoutineHost"));
}

TEST_F(RoutineTest, WorldTeardownDestroysRoutinesStillWaiting) {
  auto alive = std::make_shared<int>(0);
  {
    // The fixture's own world lives on past this block, so the references can be released only if
    // the routines belong to this inner world.
    World other;
    other.SetFixedFrameTime(0.1);
    RoutineHost* owner = GameObject::Create("Owner")->AddComponent<RoutineHost>();
    int ticks = 0, shared = 0;
    StartRoutine(*owner, OuterOfTicker(&ticks, alive));
    StartSharedRoutine(Ticker(&shared, alive));
    other.Frame(0);
    EXPECT_EQ(alive.use_count(), 3);
  }
  EXPECT_EQ(alive.use_count(), 1);
}

}  // namespace
}  // namespace korvo
