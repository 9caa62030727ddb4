#include "game/core/events/event_manager.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "game/core/class_registry.h"

namespace korvo::game {

World* EventManager::cachedWorld_ = nullptr;
EventManager* EventManager::cachedBus_ = nullptr;

namespace detail {

uint32_t NextEventTypeIndex() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string EventTypeName(const std::type_info& type) { return ShortClassName(FullClassName(type)); }

}  // namespace detail

EventManager::EventManager(World& world) : WorldModule(world) {}

EventManager::~EventManager() {
  if (cachedBus_ == this) {
    cachedBus_ = nullptr;
    cachedWorld_ = nullptr;
  }
}

EventManager* EventManager::FindSlow(World* world) {
  EventManager* bus = world ? world->FindModule<EventManager>() : nullptr;
  // Only live buses are remembered, so a new world at a dead one's address
  // never reads a stale bus.
  if (bus) {
    cachedWorld_ = world;
    cachedBus_ = bus;
  }
  return bus;
}

EventManager* EventManager::Obtain() {
  if (EventManager* bus = Find()) return bus;
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  EventManager& bus = world->Module<EventManager>();
  cachedWorld_ = world;
  cachedBus_ = &bus;
  return &bus;
}

void EventManager::Trace(std::string_view name, const void* record, TraceFunction write) {
  nlohmann::json fields = nlohmann::json::object();
  EventTrace trace(fields, &describer_);
  write(record, trace);
  // Copy the observer: it may replace itself while it runs.
  EventObserver observer = observer_;
  observer(name, fields);
}

}  // namespace korvo::game
