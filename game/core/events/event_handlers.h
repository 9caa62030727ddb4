#pragma once
// EventHandlers<E>: the handler list of one record type, and its dispatch.
//
// The walk runs from the last registered handler down to the first, reading
// each slot from the live list. Changes during a walk keep its indices valid:
//  - a registration appends after the walked part, so this walk never sees it;
//  - a removal leaves a hole (the slot is cleared, not erased) that every walk
//    skips; the holes are closed when the outermost walk over the list ends.
// So removing any number of handlers during a dispatch never makes the walk
// read past the end, never skips a handler still registered and never calls a
// handler twice or after its removal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "game/core/events/event_handler.h"

namespace korvo::game {

namespace detail {
/// Next free slot for a record type; slots are handed out once per type, process-wide.
uint32_t NextEventTypeIndex();
/// "korvo::game::LevelLoadedEvent" -> "LevelLoadedEvent".
std::string EventTypeName(const std::type_info& type);

template <class E>
std::string_view EventName() {
  static const std::string name = EventTypeName(typeid(E));
  return name;
}
}  // namespace detail

/// Type-erased base so that a bus can own the lists of every record type.
class EventHandlersBase {
 public:
  virtual ~EventHandlersBase() = default;
};

template <class E>
class EventHandlers final : public EventHandlersBase {
 public:
  /// This record type's slot in every bus (assigned on first use, then fixed).
  static uint32_t TypeIndex() {
    if (typeIndex_ == kNoIndex) [[unlikely]]
      typeIndex_ = detail::NextEventTypeIndex();
    return typeIndex_;
  }
  /// The slot, or a value past every bus's lists when no list of this type was ever made.
  static uint32_t ExistingTypeIndex() { return typeIndex_; }

  /// Appends unless an equal handler is registered; false for a duplicate.
  bool Add(const EventHandler<E>& handler) {
    for (const EventHandler<E>& existing : handlers)
      if (existing.IsLive() && existing == handler) return false;
    handlers.push_back(handler);
    return true;
  }

  /// Removes the first equal handler; false when there is none.
  bool Remove(const EventHandler<E>& handler) {
    for (size_t i = 0; i < handlers.size(); ++i) {
      if (!handlers[i].IsLive() || !(handlers[i] == handler)) continue;
      if (depth_ > 0) {
        handlers[i].Clear();
        holes_ = true;
      } else {
        handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }

  /// Calls every live handler once, last registered first. A handler that
  /// throws ends the dispatch and the exception reaches the sender.
  void Dispatch(const E& record) {
    const size_t count = handlers.size();
    if (count == 0) return;
    WalkScope scope(*this);
    for (size_t i = count; i-- > 0;) {
      const EventHandler<E>& handler = handlers[i];
      if (!handler.IsLive()) continue;
      if (handler.TargetDestroyed()) [[unlikely]] {
        Log::AssertFailure(
            "EventManager: a handler of {} belongs to a destroyed object; it is removed (unregister handlers "
            "before the object goes away)",
            detail::EventName<E>());
        handlers[i].Clear();
        holes_ = true;
        continue;
      }
      // The call reads what it needs before it runs: the handler may append to
      // the list (moving its storage) or remove itself.
      handler(record);
    }
  }

  /// Registered handlers (holes left by removals during a walk not counted).
  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(handlers.begin(), handlers.end(), [](const EventHandler<E>& h) { return h.IsLive(); }));
  }

  /// Ordered list of handlers, in registration order.
  std::vector<EventHandler<E>> handlers;

 private:
  struct WalkScope {
    explicit WalkScope(EventHandlers& owner) : list(owner) { ++list.depth_; }
    ~WalkScope() {
      if (--list.depth_ == 0 && list.holes_) {
        std::erase_if(list.handlers, [](const EventHandler<E>& h) { return !h.IsLive(); });
        list.holes_ = false;
      }
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    EventHandlers& list;
  };

  static constexpr uint32_t kNoIndex = 0xffffffffu;
  // Constant-initialised, so it is valid even for sends during static initialisation.
  static inline uint32_t typeIndex_ = kNoIndex;

  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace korvo::game
