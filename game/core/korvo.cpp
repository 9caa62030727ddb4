/*
 * Maps each type to one service pointer that the registry does not own. Add and Find both drop an
 * entry whose tracked object has been destroyed, which frees the type for a new service.
 */
#include "game/core/korvo.h"

#include "engine/core/log.h"

namespace korvo::game {

bool SystemRegistry::Add(std::type_index type, const ClassInfo& info, void* service, const Object* object) {
  // A stale entry (its object destroyed) does not block a new system.
  Find(type);
  Entry entry;
  entry.service = service;
  if (object) {
    entry.alive = RefBase(object);
    entry.tracked = true;
  }
  if (!systems_.emplace(type, std::move(entry)).second) {
    Log::Error("An item with the same key has already been added. Key: {}", info.fullName);
    return false;
  }
  return true;
}

void SystemRegistry::Remove(std::type_index type) { systems_.erase(type); }

void* SystemRegistry::Find(std::type_index type) {
  auto it = systems_.find(type);
  if (it == systems_.end()) return nullptr;
  // Services that are not engine objects are untracked, so their entries stay until Remove.
  if (it->second.tracked && !it->second.alive.IsAlive()) {
    systems_.erase(it);
    return nullptr;
  }
  return it->second.service;
}

}  // namespace korvo::game
