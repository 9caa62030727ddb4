// A frame over N components with an every-frame hook, against a plain loop
// calling one virtual function on N heap objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace {

class Counter : public korvo::Component {
 public:
  void OnEveryFrame() override { benchmark::DoNotOptimize(++ticks); }
  int ticks = 0;
};

void BM_Frame_Korvo(benchmark::State& state) {
  korvo::World world;
  world.SetFixedFrameTime(1.0 / 60.0);
  for (int64_t i = 0; i < state.range(0); ++i) korvo::GameObject::Create("Counter")->AddComponent<Counter>();
  world.Frame(0);  // first frame runs the first-frame hooks
  for (auto _ : state) world.Frame(0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame_Korvo)->Arg(10000);

struct Updatable {
  virtual ~Updatable() = default;
  virtual void Update() = 0;
};
struct PlainCounter : Updatable {
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  int ticks = 0;
};

template <class T>
void RunPlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Updatable>> objects;
  for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<T>());
  for (auto _ : state)
    for (auto& object : objects) object->Update();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Frame_Baseline(benchmark::State& state) { RunPlainLoop<PlainCounter>(state); }
BENCHMARK(BM_Frame_Baseline)->Arg(10000);

void BM_Instantiate(benchmark::State& state) {
  korvo::World world;
  korvo::GameObject* root = korvo::GameObject::CreateTemplate("Tree");
  for (int64_t i = 1; i < state.range(0); ++i) {
    korvo::GameObject* child = korvo::GameObject::Create("Node", *root->GetScene());
    child->GetTransform()->SetParent(root->GetTransform(), false);
    child->AddComponent<Counter>();
  }
  for (auto _ : state) {
    korvo::GameObject* copy = korvo::GameObject::Instantiate(root);
    korvo::Object::DestroyImmediate(copy);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Instantiate)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

}  // namespace

namespace {

// The same loop over objects as large as a component with its counter, to
// separate the engine's per-call overhead from the cost of touching bigger
// objects.
struct SizedCounter : Updatable {
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  char padding[sizeof(Counter) - sizeof(void*) - sizeof(int)];
  int ticks = 0;
};

void BM_Frame_BaselineComponentSized(benchmark::State& state) { RunPlainLoop<SizedCounter>(state); }
BENCHMARK(BM_Frame_BaselineComponentSized)->Arg(10000);

}  // namespace
