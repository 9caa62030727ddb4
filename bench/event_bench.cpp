// One send to N handlers on the event bus, against a plain loop over N
// (object, member function) pairs and against boost::signals2. The bus does
// more per handler than the bare loop: it skips holes left by removals during
// a send and handlers whose object died, and each handler is a type-erased
// (thunk, member function) pair. BM_EventSend_BaselineChecked is the plain
// loop with the same two checks per handler, for a like-for-like figure.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <utility>
#include <vector>

#include "engine/world/world.h"
#include "game/core/events/event_manager.h"

namespace {

struct BenchEvent : korvo::game::EventRecord<BenchEvent> {
  int value = 1;
};

class Listener {
 public:
  void OnBenchEvent(const BenchEvent& record) { benchmark::DoNotOptimize(sum += record.value); }
  int sum = 0;
};

void BM_EventSend_Korvo(benchmark::State& state) {
  korvo::World world;
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  for (Listener& listener : listeners)
    korvo::game::EventManager::RegisterHandler<&Listener::OnBenchEvent>(&listener);
  BenchEvent record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(record);
    korvo::game::EventManager::Send(record);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventSend_Korvo)->Arg(5);

void BM_EventSend_Baseline(benchmark::State& state) {
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  using Method = void (Listener::*)(const BenchEvent&);
  std::vector<std::pair<Listener*, Method>> handlers;
  for (Listener& listener : listeners) handlers.emplace_back(&listener, &Listener::OnBenchEvent);
  benchmark::DoNotOptimize(handlers.data());
  BenchEvent record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(record);
    for (size_t i = handlers.size(); i-- > 0;) (handlers[i].first->*handlers[i].second)(record);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventSend_Baseline)->Arg(5);

void BM_EventSend_BaselineChecked(benchmark::State& state) {
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  using Method = void (Listener::*)(const BenchEvent&);
  struct Entry {
    Listener* target;
    Method method;
    const bool* alive;  // the target's liveness, read through a pointer as a token is
  };
  const bool alive = true;
  std::vector<Entry> handlers;
  for (Listener& listener : listeners) handlers.push_back({&listener, &Listener::OnBenchEvent, &alive});
  benchmark::DoNotOptimize(handlers.data());
  BenchEvent record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(record);
    for (size_t i = handlers.size(); i-- > 0;) {
      const Entry& entry = handlers[i];
      if (!entry.method || !*entry.alive) continue;
      (entry.target->*entry.method)(record);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventSend_BaselineChecked)->Arg(5);

void BM_EventSend_Signals2(benchmark::State& state) {
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  boost::signals2::signal<void(const BenchEvent&)> signal;
  for (Listener& listener : listeners)
    signal.connect([target = &listener](const BenchEvent& record) { target->OnBenchEvent(record); });
  BenchEvent record;
  for (auto _ : state) {
    benchmark::DoNotOptimize(record);
    signal(record);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventSend_Signals2)->Arg(5);

}  // namespace
