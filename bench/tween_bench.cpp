// One frame of N running float tweens (OutQuad) in the engine's tween module,
// against the same N tweens stepped with the tweeny library. Both write each
// new value into a plain array. A plain loop evaluating the same easing over
// the same elapsed times is shown for information: the floor that a tween
// library's bookkeeping (targets, callbacks, delays, loops) sits above.
#include <benchmark/benchmark.h>
#include <tweeny.h>

#include <cstdint>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

constexpr double kTweenFrame = 1.0 / 60.0;
constexpr float kLongDuration = 1.0e6f;  // seconds: every tween keeps running for the whole run

void BM_Tweens_Korvo(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  korvo::World world;
  world.SetFixedFrameTime(kTweenFrame);
  korvo::Tweens::Reserve(count, 0);
  std::vector<float> values(count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    float* value = &values[i];
    korvo::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, kLongDuration);
  }
  world.Frame(0);  // the first frame reads the start values
  for (auto _ : state) {
    world.Frame(0);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens_Korvo)->Arg(10000);

// The same with every tween bound to a live target (as the transform
// shortcuts are): the per-frame check that the target still lives.
void BM_Tweens_KorvoTargeted(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  korvo::World world;
  world.SetFixedFrameTime(kTweenFrame);
  korvo::Tweens::Reserve(count, 0);
  std::vector<float> values(count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    float* value = &values[i];
    korvo::GameObject* target = korvo::GameObject::Create("Target");
    korvo::Tweens::To(
        target, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, kLongDuration);
  }
  world.Frame(0);
  for (auto _ : state) {
    world.Frame(0);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens_KorvoTargeted)->Arg(10000);

void BM_Tweens_Tweeny(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(count);
  for (size_t i = 0; i < count; ++i)
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(60000).via(tweeny::easing::quadraticOut));
  std::vector<float> values(count, 0.0f);
  // Progress per frame of a tween as long as the engine's one above.
  const auto step = static_cast<float>(kTweenFrame / kLongDuration);
  for (auto _ : state) {
    for (size_t i = 0; i < count; ++i) values[i] = tweens[i].step(step);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens_Tweeny)->Arg(10000);

void BM_Tweens_PlainLoop(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<float> values(count, 0.0f);
  std::vector<float> starts(count, 0.0f);
  double elapsed = 0.0;
  for (auto _ : state) {
    elapsed += kFrame;
    const float t = static_cast<float>(elapsed / kLongDuration);
    const float eased = t * (2.0f - t);  // OutQuad
    for (size_t i = 0; i < count; ++i) values[i] = starts[i] + (1.0f - starts[i]) * eased;
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens_PlainLoop)->Arg(10000);

}  // namespace
