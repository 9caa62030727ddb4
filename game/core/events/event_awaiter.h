#pragma once
// Awaiting one event record.
//
//   EventAwaiter<LevelLoadedEvent> awaiter;             // listens from here on
//   std::optional<LevelLoadedEvent> loaded = co_await awaiter.AwaitPhase(token);
//
//   EnumerableEventAwaiter<LevelLoadedEvent> waiter;    // in a timed routine
//   co_await waiter.AwaitPhase();
//   LevelLoadedEvent loaded = waiter.RetrieveData();
//
// The awaiter registers its own listener when constructed and keeps the last
// record received. It is registered by address, so it cannot be copied or
// moved, and it must outlive the task or routine awaiting it (a local of that
// coroutine is the usual place). Records are copied: a record's spans and
// pointers are only valid during its send.
#include <optional>

#include "engine/routine/cancellation.h"
#include "engine/routine/routine.h"
#include "engine/routine/task.h"
#include "engine/routine/wait.h"
#include "game/core/events/event_manager.h"

namespace korvo::game {

template <class T>
class EventAwaiterListener {
 public:
  EventAwaiterListener() { EventManager::RegisterHandler<&EventAwaiterListener::OnEvent>(this); }
  ~EventAwaiterListener() { Unregister(); }
  EventAwaiterListener(const EventAwaiterListener&) = delete;
  EventAwaiterListener& operator=(const EventAwaiterListener&) = delete;

  /// True once a record has been received.
  bool HasTriggered() const { return _hasTriggered; }

  /// The last record received.
  T _eventToAwait{};
  bool _hasTriggered = false;

 protected:
  /// Removing twice is harmless.
  void Unregister() { EventManager::UnregisterHandler<&EventAwaiterListener::OnEvent>(this); }

 private:
  void OnEvent(const T& record) {
    _eventToAwait = record;
    _hasTriggered = true;
  }
};

/// Task form: AwaitPhase gives the record, or nothing when cancelled first.
template <class T>
class EventAwaiter : public EventAwaiterListener<T> {
 public:
  /// Checks once per frame until the record came or the token is cancelled. When
  /// the record came the listener is removed; when cancelled it stays until the
  /// awaiter is destroyed.
  Task<std::optional<T>> AwaitPhase(CancellationToken cancellationToken = {}) {
    const bool came =
        co_await WaitUntil([this] { return this->_hasTriggered; }, std::move(cancellationToken));
    if (!came) co_return std::nullopt;
    this->Unregister();
    co_return this->_eventToAwait;
  }
};

/// Routine form: AwaitPhase waits for the record, RetrieveData gives it.
template <class T>
class EnumerableEventAwaiter : public EventAwaiterListener<T> {
 public:
  /// A timed routine that waits (checking every frame) until the record came, then removes the listener.
  Routine AwaitPhase() {
    co_await WaitWhile([this] { return !this->_hasTriggered; });
    this->Unregister();
  }
  /// Removes the listener (again, harmlessly) and gives the last record received.
  T RetrieveData() {
    this->Unregister();
    return this->_eventToAwait;
  }
};

}  // namespace korvo::game
