/*
 * Checks the event manager of the current world: a handler is a target paired with a member
 * function, and a send walks the handlers of one record type from the newest registration to the
 * oldest. Small listeners append to a log, which is then compared whole, so both the calls and
 * their order are tested. Dispatch is synchronous, so the log can be read right after a send.
 * Other tests change the list, send again or throw from inside a handler, and check what the
 * running walk and the next one see. Registration needs a current world, which the fixture
 * provides.
 */
#include "game/core/events/event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/events/interface_events.h"
#include "game/core/events/match_events.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {
using korvo::testing::ExpectedAsserts;

// The value tells a nested send from the outer one; Echo uses it to stop its recursion.
struct Ping : EventRecord<Ping> {
  int value = 0;
};
struct Pong : EventRecord<Pong> {};
struct BasePing : EventRecord<BasePing> {};
// Its record base is still EventRecord<BasePing>, so the exact-type test sends it through
// EventManager::Send, where the argument's own type picks the handlers.
struct DerivedPing : BasePing {};

// Every listener writes its name into one shared log, so a test reads the call order.
struct Listener {
  // Keeps only the address of the log, so the log must outlive the listener's last call.
  Listener(std::string listenerName, std::vector<std::string>& sharedLog)
      : name(std::move(listenerName)), log(&sharedLog) {}
  void OnPing(const Ping&) { log->push_back(name); }
  // The added quote mark separates this method from OnPing in the log: "A" and "A'" are two
  // handlers on one target.
  void OnPingAgain(const Ping&) { log->push_back(name + "'"); }
  void OnPong(const Pong&) { log->push_back(name + ":pong"); }
  void Register() { EventManager::RegisterHandler<Ping>(this, &Listener::OnPing); }
  // Removal matches target and method together, so this must name the same method as Register. A
  // registration of OnPingAgain is not touched.
  void Unregister() { EventManager::UnregisterHandler<Ping>(this, &Listener::OnPing); }
  std::string name;
  std::vector<std::string>* log;
};

class EventManagerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one gets its own world and starts with
  // no handlers.
  World world;
  std::vector<std::string> log;
};

TEST_F(EventManagerTest, LastRegisteredRunsFirst) {
  Listener a("A", log), b("B", log), c("C", log);
  a.Register();
  b.Register();
  c.Register();
  Ping{}.Send();
  EventExtensions::Send(Ping{});  // the same send, written as an operation on the record
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A", "C", "B", "A"}));
}

TEST_F(EventManagerTest, EqualityIsTargetAndMethod) {
  Listener a("A", log), b("B", log);
  a.Register();
  a.Register();                                                     // same pair: kept once
  EventManager::RegisterHandler<Ping>(&a, &Listener::OnPingAgain);  // same target, other method
  b.Register();                                                     // same method, other target
  // Four registrations leave three handlers, because the second a.Register() repeats a pair. The
  // kept order is A, A', B, and the send walks it backwards.
  EXPECT_EQ(EventManager::Find()->HandlerCount<Ping>(), 3u);
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A'", "A"}));

  a.Unregister();
  a.Unregister();  // not registered any more: nothing happens
  log.clear();
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A'"}));
}

TEST_F(EventManagerTest, AMethodNamedAtCompileTimeIsTheSameHandlerAsOneGivenAtRunTime) {
  Listener a("A", log), b("B", log);
  // The record type is not named here: it follows from the parameter of the method given as
  // template argument.
  EventManager::RegisterHandler<&Listener::OnPing>(&a);
  a.Register();  // the run-time form of the same pair: kept once
  EventManager::RegisterHandler<&Listener::OnPingAgain>(&a);
  b.Register();
  EventManager::RegisterHandler<&Listener::OnPing>(&b);  // and the other way round
  // Five registrations make three handlers: A, A' and B. The repeat is recognised whichever form
  // came first.
  EXPECT_EQ(EventManager::Find()->HandlerCount<Ping>(), 3u);
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A'", "A"}));

  // Each form removes a handler registered in the other.
  a.Unregister();
  EventManager::UnregisterHandler<&Listener::OnPing>(&b);
  log.clear();
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A'"}));
}

// The goal panel's case: a handler of one type sends another type; the nested
// dispatch completes before the outer one goes on to earlier handlers.
struct GoalPanel {
  std::vector<std::string>* log;
  void OnMatchCompleteEvent(const MatchCompleteEvent&) {
    log->push_back("goal");
    MatchStateCompleteEvent::Create().Send();
    // This entry can only be written once the nested Send has returned, so whatever stands between
    // the two goal entries ran inside it.
    log->push_back("goal-after");
  }
};
struct Recorder {
  std::string name;
  std::vector<std::string>* log;
  void OnMatchCompleteEvent(const MatchCompleteEvent&) { log->push_back(name); }
  void OnMatchStateCompleteEvent(const MatchStateCompleteEvent&) { log->push_back(name); }
};

TEST_F(EventManagerTest, NestedSendCompletesBeforeOuterDispatchContinues) {
  Recorder earlier{"tray", &log}, later{"stars", &log}, won1{"timer", &log}, won2{"haptics", &log};
  GoalPanel goals{&log};
  EventManager::RegisterHandler<MatchCompleteEvent>(&earlier, &Recorder::OnMatchCompleteEvent);
  EventManager::RegisterHandler<MatchCompleteEvent>(&goals, &GoalPanel::OnMatchCompleteEvent);
  EventManager::RegisterHandler<MatchCompleteEvent>(&later, &Recorder::OnMatchCompleteEvent);
  EventManager::RegisterHandler<MatchStateCompleteEvent>(&won1, &Recorder::OnMatchStateCompleteEvent);
  EventManager::RegisterHandler<MatchStateCompleteEvent>(&won2, &Recorder::OnMatchStateCompleteEvent);

  MatchCompleteEvent::Create(1, {}, glm::vec3(0.0f), 3).Send();
  // The outer walk calls stars, then the goal panel. Its nested send walks the other type's
  // handlers, newest first: haptics, then timer. Only after goal-after does the outer walk reach
  // tray, which was registered first.
  EXPECT_EQ(log, (std::vector<std::string>{"stars", "goal", "haptics", "timer", "goal-after", "tray"}));
}

// Same-type re-entrancy: a handler sending its own type again runs the whole
// list once more inside the first dispatch.
struct Echo {
  std::vector<std::string>* log;
  int depth = 0;
  void OnPing(const Ping& ping) {
    log->push_back("echo" + std::to_string(ping.value));
    // Only a record with value 0 is answered, so the recursion ends after one nested send.
    if (ping.value == 0) {
      Ping again;
      again.value = 1;
      again.Send();
    }
  }
};

TEST_F(EventManagerTest, SameTypeSendInsideDispatch) {
  Listener first("first", log);
  first.Register();
  Echo echo{&log};
  EventManager::RegisterHandler<Ping>(&echo, &Echo::OnPing);
  Ping{}.Send();
  // Echo is the newest handler and runs first in both walks. The inner walk logs echo1 and goes on
  // to first; then the outer walk resumes and calls first again.
  EXPECT_EQ(log, (std::vector<std::string>{"echo0", "echo1", "first", "first"}));
}

// Changes of the list from inside a dispatch.
struct Mutator {
  std::vector<std::string>* log;
  // Used by OnPingRegister alone, which does not check it for null. The tests of the other two
  // methods leave it null.
  Listener* other = nullptr;
  std::vector<Listener*> victims;
  void OnPingRegister(const Ping&) {
    log->push_back("mutator");
    // Runs on each send. The first adds a new handler; on the second the pair is already
    // registered and is kept once.
    other->Register();
  }
  // Removes the handler that is being called at this moment, so the walk has to continue from a
  // slot whose handler is gone.
  void OnPingRemoveSelf(const Ping&) {
    log->push_back("mutator");
    EventManager::UnregisterHandler<Ping>(this, &Mutator::OnPingRemoveSelf);
  }
  void OnPingRemoveOthers(const Ping&) {
    log->push_back("mutator");
    // The victims go first and the running handler last, all before the walk moves on.
    for (Listener* victim : victims) victim->Unregister();
    EventManager::UnregisterHandler<Ping>(this, &Mutator::OnPingRemoveOthers);
  }
};

TEST_F(EventManagerTest, HandlerRegisteredDuringDispatchRunsFromTheNextSend) {
  Listener late("late", log), a("A", log);
  a.Register();
  Mutator mutator{&log, &late, {}};
  EventManager::RegisterHandler<Ping>(&mutator, &Mutator::OnPingRegister);
  Ping{}.Send();
  // The walk goes from newest to oldest, so a handler newer than the running one lies behind it
  // and is not reached by this send.
  EXPECT_EQ(log, (std::vector<std::string>{"mutator", "A"}));
  log.clear();
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "mutator", "A"}));
}

TEST_F(EventManagerTest, HandlerRemovingItselfDisturbsNothing) {
  Listener a("A", log), b("B", log), c("C", log);
  a.Register();
  b.Register();
  Mutator mutator{&log, nullptr, {}};
  EventManager::RegisterHandler<Ping>(&mutator, &Mutator::OnPingRemoveSelf);
  c.Register();
  Ping{}.Send();
  // The removal happens in mid-walk, with C already called and B and A still waiting; neither may
  // be skipped or called twice.
  EXPECT_EQ(log, (std::vector<std::string>{"C", "mutator", "B", "A"}));
  log.clear();
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(EventManagerTest, RemovingHandlersBelowTheWalkNeverReadsPastTheEnd) {
  // The last registered handler removes every other one and itself: more
  // removals below the walk position than handlers left to walk.
  Listener a("A", log), b("B", log), c("C", log);
  a.Register();
  b.Register();
  c.Register();
  // The victims are registered before the mutator, so none of them has been called yet when it
  // removes them.
  Mutator mutator{&log, nullptr, {&a, &b, &c}};
  EventManager::RegisterHandler<Ping>(&mutator, &Mutator::OnPingRemoveOthers);
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"mutator"}));  // removed handlers are not called
  EXPECT_EQ(EventManager::Find()->HandlerCount<Ping>(), 0u);
  // Looks at the stored list itself, not only at the count: a removal during a walk leaves a hole,
  // and the list shrinks once the walk is over.
  EXPECT_TRUE(EventManager::Find()->Handlers<Ping>().handlers.empty());  // holes closed after the walk
}

TEST_F(EventManagerTest, RemovingAnAlreadyCalledHandlerKeepsTheRestOfTheWalk) {
  Listener a("A", log), c("C", log);
  a.Register();
  Mutator mutator{&log, nullptr, {&c}};
  EventManager::RegisterHandler<Ping>(&mutator, &Mutator::OnPingRemoveOthers);
  c.Register();
  Ping{}.Send();  // C, then the mutator removes C (above it) and itself; A still runs once
  EXPECT_EQ(log, (std::vector<std::string>{"C", "mutator", "A"}));
  log.clear();
  Ping{}.Send();
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(EventManagerTest, DispatchIsByTheExactTypeNamedAtTheSend) {
  struct Watcher {
    int base = 0, derived = 0;
    void OnBase(const BasePing&) { ++base; }
    void OnDerived(const DerivedPing&) { ++derived; }
  } watcher;
  EventManager::RegisterHandler<BasePing>(&watcher, &Watcher::OnBase);
  EventManager::RegisterHandler<DerivedPing>(&watcher, &Watcher::OnDerived);
  // A DerivedPing is also a BasePing, yet OnBase is not called: handlers of a base record type do
  // not receive derived records.
  EventManager::Send(DerivedPing{});
  EXPECT_EQ(watcher.base, 0);
  EXPECT_EQ(watcher.derived, 1);
  EventManager::Send(BasePing{});
  EXPECT_EQ(watcher.base, 1);
}

TEST_F(EventManagerTest, SendingATypeNobodyRegisteredDoesNothing) {
  Listener a("A", log);
  a.Register();
  // Opened after the registration, so only the send is measured. Creating an empty list on the
  // heap for the unknown type would be counted here.
  testing::AllocationScope scope;
  Pong{}.Send();
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, FailingHandlerEndsTheDispatchAndReachesTheSender) {
  struct Thrower {
    void OnPing(const Ping&) { throw std::runtime_error("handler failed"); }
  } thrower;
  Listener a("A", log), b("B", log);
  a.Register();
  EventManager::RegisterHandler<Ping>(&thrower, &Thrower::OnPing);
  b.Register();
  EXPECT_THROW(Ping{}.Send(), std::runtime_error);
  // B is newer than the thrower and ran before it. A is older and is never reached, because the
  // exception leaves the walk.
  EXPECT_EQ(log, (std::vector<std::string>{"B"}));
  // The walk state was unwound: a removal now erases at once.
  b.Unregister();
  // Three handlers less B leaves two. If the manager still believed a walk was running, the
  // removal would leave a hole and the size would stay 3.
  EXPECT_EQ(EventManager::Find()->Handlers<Ping>().handlers.size(), 2u);
}

TEST_F(EventManagerTest, WorldsDoNotShareHandlers) {
  Listener a("A", log), b("B", log);
  a.Register();
  {
    World other;  // current while it lives
    b.Register();
    Ping{}.Send();
    // B went into the inner world's manager, so this send does not see A, and the send after the
    // block does not see B.
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
  }
  log.clear();
  Ping{}.Send();  // back in the first world
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(EventManagerTest, HandlerOfDestroyedObjectIsSkippedWithAnError) {
  struct Panel : Component {
    // Points to a count outside the component, so the count can be read after the component has
    // been destroyed.
    int* calls = nullptr;
    void OnPing(const Ping&) { ++*calls; }
  };
  int calls = 0;
  GameObject* object = GameObject::Create("Panel");
  Panel* panel = object->AddComponent<Panel>();
  panel->calls = &calls;
  EventManager::RegisterHandler<Ping>(panel, &Panel::OnPing);
  Object::DestroyImmediate(object);  // forgot to unregister

  ExpectedAsserts asserts;
  Ping{}.Send();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(asserts.Contains("destroyed object"));
  // The send also drops the dead handler from the count, although nobody called UnregisterHandler
  // for it.
  EXPECT_EQ(EventManager::Find()->HandlerCount<Ping>(), 0u);
}

TEST_F(EventManagerTest, SendingFactoriesSendAtOnce) {
  struct Popup {
    std::vector<std::string>* log;
    void OnEnabled(const SettingsPopupEnabledEvent&) { log->push_back("enabled"); }
    void OnDisabled(const SettingsPopupDisabledEvent&) { log->push_back("disabled"); }
    void OnPassive(const MatchObjectPassiveSelectEvent&) { log->push_back("passive"); }
    void OnLoaded(const MatchObjectsLoadedEvent& record) {
      log->push_back("loaded " + std::to_string(record.allMatchObjects.size()) + "/" +
                     std::to_string(record.goalMatchObjects.size()));
    }
  } popup{&log};
  EventManager::RegisterHandler<SettingsPopupEnabledEvent>(&popup, &Popup::OnEnabled);
  EventManager::RegisterHandler<SettingsPopupDisabledEvent>(&popup, &Popup::OnDisabled);
  EventManager::RegisterHandler<MatchObjectPassiveSelectEvent>(&popup, &Popup::OnPassive);
  EventManager::RegisterHandler<MatchObjectsLoadedEvent>(&popup, &Popup::OnLoaded);
  // The handler reads only the sizes, so default-constructed references are enough to give 3/1.
  std::vector<Ref<MatchObject>> all(3), goals(1);
  // None of these four calls is followed by Send(): the factories send the record themselves,
  // unlike MatchCompleteEvent::Create, whose result the caller has to send.
  SettingsPopupEnabledEvent::Create();
  SettingsPopupDisabledEvent::Create();
  MatchObjectPassiveSelectEvent::Create();
  MatchObjectsLoadedEvent::Create(all, goals);
  EXPECT_EQ(log, (std::vector<std::string>{"enabled", "disabled", "passive", "loaded 3/1"}));
}

TEST_F(EventManagerTest, SendAllocatesNothing) {
  struct Counter {
    int calls = 0;
    void OnMatchCompleteEvent(const MatchCompleteEvent& record) { calls += record.comboMultiplier; }
  };
  // The vector gets its full size before the loop registers the addresses of its elements. Growing
  // it afterwards could move the counters and leave the handlers with stale addresses.
  std::vector<Counter> counters(5);
  for (Counter& counter : counters)
    EventManager::RegisterHandler<MatchCompleteEvent>(&counter, &Counter::OnMatchCompleteEvent);
  std::vector<Ref<MatchObject>> merged(3);
  MatchCompleteEvent::Create(1, merged, glm::vec3(1.0f), 2).Send();  // first send: type slots settle

  testing::AllocationScope scope;
  for (int i = 0; i < 100; ++i) MatchCompleteEvent::Create(1, merged, glm::vec3(1.0f), 2).Send();
  EXPECT_EQ(scope.Allocations(), 0u);
  // The first argument of Create arrives as comboMultiplier, here 1, so each call adds 1: one send
  // before the measured scope and 100 inside it make 101.
  EXPECT_EQ(counters[0].calls, 101);
}

TEST(EventManagerWithoutWorld, RegisterIsRefusedAndSendDoesNothing) {
  // This test does not use the fixture. It stops here if a world is current, since the calls below
  // would then find a manager.
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  std::vector<std::string> log;
  Listener a("A", log);
  ExpectedAsserts asserts;
  a.Register();
  Ping{}.Send();
  a.Unregister();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(asserts.Contains("no world"));
}

}  // namespace
}  // namespace korvo::game
