// Signals and their connections: release on destruction, moves, copies of
// both, connections that outlive their signal, changes during an emit.
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "tests/support/counting_allocator.h"

namespace korvo {
namespace {

/// A component-like owner: copied as a template copy would be.
struct Listener {
  // A copy of a Connection starts unconnected, so Listener's implicit copy and assignment need no
  // code of their own.
  Connection connection;
};

TEST(SignalTest, AConnectionReleasesItsCallbackWhenDestroyedResetOrMovedOnto) {
  Signal<int> signal;
  std::vector<int> heard;
  {
    Connection scoped = signal.Connect([&](int value) { heard.push_back(value); });
    signal.Emit(1);
  }
  signal.Emit(2);

  // Each callback adds its own offset (10, 20, 30), so the recorded numbers tell which one ran.
  Connection reset = signal.Connect([&](int value) { heard.push_back(10 + value); });
  EXPECT_TRUE(reset.Connected());
  reset.Reset();
  EXPECT_FALSE(reset.Connected());
  signal.Emit(3);

  Connection replaced = signal.Connect([&](int value) { heard.push_back(20 + value); });
  // The new callback is connected first, then the assignment releases the old one: Emit(4) records
  // 34 and no 24.
  replaced = signal.Connect([&](int value) { heard.push_back(30 + value); });
  signal.Emit(4);
  // 2 and 3 are missing because they were emitted after the scope ended and after Reset.
  EXPECT_EQ(heard, (std::vector<int>{1, 34}));
  EXPECT_EQ(signal.Size(), 1u);
}

TEST(SignalTest, AMovedConnectionKeepsTheCallbackAndTheEmptyOneReleasesNothing) {
  Signal<> signal;
  int calls = 0;
  // The optional lets the moved-from connection be destroyed at a chosen point, before the emit,
  // to show that its destructor no longer releases the callback.
  std::optional<Connection> first(signal.Connect([&] { ++calls; }));
  Connection moved(std::move(*first));
  first.reset();
  signal.Emit();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(moved.Connected());

  Connection assigned;
  assigned = std::move(moved);
  // Reading the moved-from object is intended: being unconnected after a move is part of what
  // Connection promises.
  EXPECT_FALSE(moved.Connected());
  signal.Emit();
  EXPECT_EQ(calls, 2);
  assigned.Reset();
  signal.Emit();
  EXPECT_EQ(calls, 2);
}

TEST(SignalTest, ACopiedOwnerNeitherSharesNorReleasesTheOriginalsConnection) {
  Signal<> signal;
  int calls = 0;
  auto original = std::make_unique<Listener>();
  original->connection = signal.Connect([&] { ++calls; });
  {
    Listener copy = *original;  // as a component copied from a template
    EXPECT_FALSE(copy.connection.Connected());
    Listener assigned;
    // Adding 100 makes a surviving callback obvious: the final count would be 101 instead of 1.
    assigned.connection = signal.Connect([&] { calls += 100; });
    assigned = *original;  // drops its own callback, takes none
    EXPECT_FALSE(assigned.connection.Connected());
  }
  signal.Emit();
  EXPECT_EQ(calls, 1) << "the copies' destruction left the original's callback alone";
  // Destroying the owner is the only disconnect here; the signal's size drops to 0 without an
  // explicit Reset.
  original.reset();
  signal.Emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal.Size(), 0u);
}

TEST(SignalTest, AConnectionMayOutliveItsSignal) {
  Connection connection;
  {
    Signal<> signal;
    connection = signal.Connect([] {});
    EXPECT_TRUE(connection.Connected());
  }
  // The signal's end alone changes this answer; nothing was called on the connection.
  EXPECT_FALSE(connection.Connected());
  connection.Reset();  // reaches no freed signal (ASan would tell)
  auto owner = std::make_unique<Listener>();
  {
    Signal<> signal;
    owner->connection = signal.Connect([] {});
  }
  // The same order of deaths, but through the connection's destructor instead of Reset.
  owner.reset();
}

TEST(SignalTest, ACopiedSignalKeepsPermanentCallbacksButNotConnectedOnes) {
  Signal<> original;
  std::vector<const char*> heard;
  // No Connection guards this callback, so it stays for the signal's life and is carried into
  // copies.
  original.ConnectPermanently([&] { heard.push_back("permanent"); });
  Connection connection = original.Connect([&] { heard.push_back("connected"); });

  Signal<> copy(original);
  copy.Emit();
  EXPECT_EQ(heard, (std::vector<const char*>{"permanent"}));

  // The copy's ids equal the original's: the connection must not reach the copy.
  Connection later = copy.Connect([&] { heard.push_back("copy's own"); });
  connection.Reset();
  heard.clear();
  copy.Emit();
  EXPECT_EQ(heard, (std::vector<const char*>{"permanent", "copy's own"}));
}

TEST(SignalTest, AssigningASignalCutsTheConnectionsToTheCallbacksItReplaced) {
  Signal<> target, source;
  int targetCalls = 0, sourceCalls = 0;
  Connection old = target.Connect([&] { ++targetCalls; });
  source.ConnectPermanently([&] { ++sourceCalls; });
  target = source;
  EXPECT_FALSE(old.Connected());
  old.Reset();  // must not remove the copied callback that took the same id
  target.Emit();
  EXPECT_EQ(targetCalls, 0);
  EXPECT_EQ(sourceCalls, 1);
}

TEST(SignalTest, ChangesDuringAnEmitTakeEffectSafely) {
  // firstEmit and secondEmit list which callbacks are heard, by number, in each of two emits.
  struct Case {
    const char* name;
    bool resetSecond, connectNew, destroySignal;
    std::vector<int> firstEmit, secondEmit;
  };
  const Case cases[] = {
      {"a callback resets a later one: skipped at once", true, false, false, {1}, {1}},
      {"a callback connects another: it waits for the next emit", false, true, false, {1, 2}, {1, 2, 3}},
      {"a callback destroys the signal: the emit stops", false, false, true, {1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held by pointer so that a callback can destroy the signal while it is emitting.
    auto signal = std::make_unique<Signal<>>();
    std::vector<int> heard;
    // Declared ahead of the first callback, which captures both by reference; they are filled in
    // before or during the emit.
    Connection second, third;
    Connection first = signal->Connect([&] {
      heard.push_back(1);
      if (c.resetSecond) second.Reset();
      // Without the Connected() check the second emit would replace the third callback with a new
      // one that waits again, and 3 would never be heard.
      if (c.connectNew && !third.Connected()) third = signal->Connect([&] { heard.push_back(3); });
      // Kept last, so the callback reads no capture after the signal is gone.
      if (c.destroySignal) signal.reset();
    });
    second = signal->Connect([&] { heard.push_back(2); });
    signal->Emit();
    EXPECT_EQ(heard, c.firstEmit);
    heard.clear();
    // The pointer is null once a callback has destroyed the signal; that case expects nothing from
    // the second round.
    if (signal) signal->Emit();
    EXPECT_EQ(heard, c.secondEmit);
  }
}

TEST(SignalTest, EmittingAllocatesNothing) {
  Signal<int, const std::vector<int>&> signal;
  int sum = 0;
  Connection connection = signal.Connect([&](int value, const std::vector<int>&) { sum += value; });
  signal.ConnectPermanently([&](int value, const std::vector<int>&) { sum += value; });
  const std::vector<int> payload{1, 2, 3};
  signal.Emit(0, payload);  // warm-up
  // Opened after connecting and the warm-up, so only the emits are counted. The warm-up sent 0, so
  // the sum is 100 emits times two callbacks, 200.
  testing::AllocationScope scope;
  for (int i = 0; i < 100; ++i) signal.Emit(1, payload);
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(sum, 200);
}

}  // namespace
}  // namespace korvo
