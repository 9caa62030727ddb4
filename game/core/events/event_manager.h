#pragma once
// EventManager: the typed, synchronous event bus of one world.
//
//   EventManager::RegisterHandler<&LevelPanel::OnLevelLoadedEvent>(this);
//   LevelLoadedEvent::Create(level).Send();          // or EventManager::Send(record)
//   EventManager::UnregisterHandler<&LevelPanel::OnLevelLoadedEvent>(this);
//
// The method may also come as a run-time value,
// RegisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent):
// the same handler (either form removes the other), one indirect call dearer
// per send.
//
// Every handler registered for exactly the record type named at the send runs
// at once, the most recently registered first; nested sends finish before the
// outer dispatch goes on. The bus is a module of the current world, so worlds
// (and tests) never see each other's handlers. See docs/events.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/world/world.h"
#include "game/core/events/custom_event.h"
#include "game/core/events/event_handlers.h"
#include "game/core/events/event_trace.h"

namespace korvo::game {

namespace detail {
template <class E>
concept TracedRecord = requires(const E& record, EventTrace& trace) {
  record.Trace(trace);
};
}  // namespace detail

class EventManager final : public WorldModule {
 public:
  explicit EventManager(World& world);
  ~EventManager() override;

  /// Adds the handler for records of type E unless an equal one (same target and method) is registered.
  template <class E, class T, class M>
  static void RegisterHandler(T* target, void (M::*method)(const E&)) {
    static_assert(std::is_base_of_v<CustomEvent, E>, "event records derive from CustomEvent");
    if (CheckRegistration<E>(target != nullptr && method != nullptr))
      Obtain()->Handlers<E>().Add(EventHandler<E>::Bind(target, method));
  }
  /// The same with the method named at compile time, `RegisterHandler<&Panel::OnLevelLoadedEvent>(this)`:
  /// a send then calls it through one indirect call instead of two. Equal to the runtime form.
  template <auto Method, class T>
  static void RegisterHandler(T* target) {
    using E = typename detail::HandlerMethod<decltype(Method)>::Record;
    static_assert(std::is_base_of_v<CustomEvent, E>, "event records derive from CustomEvent");
    if (CheckRegistration<E>(target != nullptr))
      Obtain()->Handlers<E>().Add(EventHandler<E>::template Bind<Method>(target));
  }

  /// Removes the first equal handler for records of type E; nothing when there is none.
  template <class E, class T, class M>
  static void UnregisterHandler(T* target, void (M::*method)(const E&)) {
    static_assert(std::is_base_of_v<CustomEvent, E>, "event records derive from CustomEvent");
    if (!target || !method) return;
    EventManager* bus = Find();
    if (!bus) return;
    if (EventHandlers<E>* list = bus->FindHandlers<E>()) list->Remove(EventHandler<E>::Bind(target, method));
  }
  template <auto Method, class T>
  static void UnregisterHandler(T* target) {
    UnregisterHandler(target, Method);
  }

  /// Dispatches the record to the handlers of exactly E (never those of its base types).
  template <class E>
  static void Send(const E& record) {
    static_assert(std::is_base_of_v<CustomEvent, E>, "event records derive from CustomEvent");
    EventManager* bus = Find();
    if (!bus) return;  // no bus yet: nobody registered anything
    if (bus->observer_) [[unlikely]]
      bus->Trace(detail::EventName<E>(), &record, &TraceRecord<E>);
    if (EventHandlers<E>* list = bus->FindHandlers<E>()) list->Dispatch(record);
  }

  /// The bus of the current world; null when there is no world or it has no bus yet.
  static EventManager* Find() {
    World* world = World::CurrentOrNull();
    return world == cachedWorld_ ? cachedBus_ : FindSlow(world);
  }
  /// The bus of the current world, created on first use; null only without a world.
  static EventManager* Obtain();

  /// The handler list of E in this bus, created on first use.
  template <class E>
  EventHandlers<E>& Handlers() {
    const uint32_t index = EventHandlers<E>::TypeIndex();
    if (index >= lists_.size()) lists_.resize(index + 1);
    if (!lists_[index]) lists_[index] = std::make_unique<EventHandlers<E>>();
    return static_cast<EventHandlers<E>&>(*lists_[index]);
  }
  /// The handler list of E, or null when nothing ever registered for it here.
  template <class E>
  EventHandlers<E>* FindHandlers() const {
    const uint32_t index = EventHandlers<E>::ExistingTypeIndex();
    return index < lists_.size() ? static_cast<EventHandlers<E>*>(lists_[index].get()) : nullptr;
  }
  /// Handlers registered for E in this bus.
  template <class E>
  size_t HandlerCount() const {
    const EventHandlers<E>* list = FindHandlers<E>();
    return list ? list->Count() : 0;
  }

  /// Sees every record sent from now on (empty: none). Costs nothing when unset.
  void SetObserver(EventObserver observer) { observer_ = std::move(observer); }
  /// Describes data the bus cannot look into (level data, states, fingers) for the observer.
  void SetTraceDescriber(EventTraceDescriber describer) { describer_ = std::move(describer); }

 private:
  using TraceFunction = void (*)(const void* record, EventTrace& trace);

  /// Whether a registration for E can go ahead: a target and method, and a world for the bus.
  template <class E>
  static bool CheckRegistration(bool targetAndMethod) {
    if (!targetAndMethod) {
      Log::AssertFailure("EventManager: a null target or method for {} is not registered",
                         detail::EventName<E>());
      return false;
    }
    if (!Obtain()) {
      Log::AssertFailure("EventManager: no world exists; the handler for {} is not registered",
                         detail::EventName<E>());
      return false;
    }
    return true;
  }

  template <class E>
  static void TraceRecord(const void* record, EventTrace& trace) {
    if constexpr (detail::TracedRecord<E>) static_cast<const E*>(record)->Trace(trace);
  }
  void Trace(std::string_view name, const void* record, TraceFunction write);
  static EventManager* FindSlow(World* world);

  std::vector<std::unique_ptr<EventHandlersBase>> lists_;
  EventObserver observer_;
  EventTraceDescriber describer_;

  // The bus of the current world, remembered so that a send does not look the
  // module up by type every time; a bus clears it when it dies.
  static World* cachedWorld_;
  static EventManager* cachedBus_;
};

/// Base of the catalogue's records: gives them the record.Send() form.
template <class Self>
struct EventRecord : CustomEvent {
  EventRecord() = default;
  /// The same as EventManager::Send(record), dispatched as Self.
  void Send() const { EventManager::Send<Self>(static_cast<const Self&>(*this)); }
};

/// The record form of a send: EventExtensions::Send(record) is EventManager::Send(record).
struct EventExtensions {
  template <class T>
  static void Send(const T& customEvent) {
    EventManager::Send<T>(customEvent);
  }
};

}  // namespace korvo::game
