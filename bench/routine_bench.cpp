// Resuming N routines that each wait one frame (one world frame per
// iteration), against calling N std::function<void()>s doing the same work.
// Tasks and component-owned routines are measured alongside for reference.
// A routine keeps its state in a heap frame of its own between steps, so the
// same work by hand is N heap-allocated step objects, each stepped through
// one indirect call and asked whether it is due this frame: that baseline
// (BM_Routines_HeapSteps) pays for the scattered state as a routine does,
// which the contiguous std::function closures never touch.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/task.h"
#include "engine/routine/task_scheduler.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

korvo::Routine Tick(int* ticks) {
  for (;;) {
    benchmark::DoNotOptimize(++*ticks);
    co_await korvo::NextFrame();
  }
}

korvo::Task<> TickTask(int* ticks) {
  for (;;) {
    benchmark::DoNotOptimize(++*ticks);
    co_await korvo::NextFrame();
  }
}

class Host : public korvo::Component {};

void BM_Routines_Korvo(benchmark::State& state) {
  korvo::World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  world.Module<korvo::RoutineScheduler>().Reserve(static_cast<size_t>(state.range(0)));
  int ticks = 0;
  for (int64_t i = 0; i < state.range(0); ++i) korvo::StartSharedRoutine(Tick(&ticks));
  world.Frame(0);
  for (auto _ : state) world.Frame(0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_Korvo)->Arg(1000)->Arg(10000);

void BM_Routines_Baseline(benchmark::State& state) {
  int ticks = 0;
  std::vector<std::function<void()>> calls;
  for (int64_t i = 0; i < state.range(0); ++i)
    calls.emplace_back([&ticks] { benchmark::DoNotOptimize(++ticks); });
  for (auto _ : state)
    for (auto& call : calls) call();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_Baseline)->Arg(10000);

/// Hand-written resumable state: what a routine that counts and waits a frame is.
struct HeapStep {
  virtual ~HeapStep() = default;
  virtual void Step() = 0;
  int64_t dueFrame = 0;
};

struct CountingStep final : HeapStep {
  explicit CountingStep(int* counter) : ticks(counter) {}
  void Step() override { benchmark::DoNotOptimize(++*ticks); }
  int* ticks;
  char locals[64] = {};  // a coroutine frame also holds its promise and locals
};

void BM_Routines_HeapSteps(benchmark::State& state) {
  int ticks = 0;
  std::vector<std::unique_ptr<HeapStep>> steps;
  for (int64_t i = 0; i < state.range(0); ++i) steps.push_back(std::make_unique<CountingStep>(&ticks));
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (auto& step : steps) {
      if (step->dueFrame >= frame) continue;
      step->Step();
      step->dueFrame = frame;  // waits for the next frame
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_HeapSteps)->Arg(10000);

// 100 components owning 100 routines each: adds the owner's liveness check.
void BM_Routines_KorvoOwned(benchmark::State& state) {
  korvo::World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  world.Module<korvo::RoutineScheduler>().Reserve(static_cast<size_t>(state.range(0)));
  int ticks = 0;
  Host* host = nullptr;
  for (int64_t i = 0; i < state.range(0); ++i) {
    if (i % 100 == 0) host = korvo::GameObject::Create("Host")->AddComponent<Host>();
    korvo::StartRoutine(*host, Tick(&ticks));
  }
  world.Frame(0);
  for (auto _ : state) world.Frame(0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_KorvoOwned)->Arg(10000);

void BM_Tasks_Korvo(benchmark::State& state) {
  korvo::World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  world.Module<korvo::TaskScheduler>().Reserve(static_cast<size_t>(state.range(0)));
  int ticks = 0;
  for (int64_t i = 0; i < state.range(0); ++i) TickTask(&ticks);
  world.Frame(0);
  for (auto _ : state) world.Frame(0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tasks_Korvo)->Arg(10000);

}  // namespace
