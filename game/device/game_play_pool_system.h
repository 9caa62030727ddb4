#pragma once
// GamePlayPoolSystem: one pool controller per exact controller type, so a
// level unload can return everything the level spawned in one call, and code
// can find a controller by its type.
#include <typeindex>
#include <vector>

#include "engine/world/object.h"
#include "game/core/base_system.h"
#include "game/device/despawnable_pool_controller.h"

namespace korvo::game {

class GamePlayPoolSystem : public BaseSystem<GamePlayPoolSystem> {
 public:
  /// Registers the controller under its run-time type; ignored when that type is registered already.
  void AddToPool(IDespawnablePoolController* controller);
  /// Removes the entry of the controller's run-time type, whichever controller it holds.
  void RemoveFromPool(IDespawnablePoolController* controller);
  /// The controller registered under exactly T; null when there is none.
  template <class T>
  T* GetPoolManager();
  /// DespawnAll on every registered controller, in the order they registered.
  void DespawnAll();

  /// Registered controllers (diagnostics and tests).
  size_t Count() const { return poolSystemDictionary.size(); }

 private:
  struct Entry {
    std::type_index type;
    IDespawnablePoolController* controller;
    /// Set when the controller is an engine object, so a destroyed one reads as no entry.
    RefBase alive;
    bool tracked;
  };
  /// Drops entries whose controller object was destroyed without unregistering.
  void DropDestroyed();
  IDespawnablePoolController* Find(std::type_index type);

  // A few entries in registration order: a flat list is the dictionary here,
  // and it enumerates in a fixed order.
  std::vector<Entry> poolSystemDictionary;
};

template <class T>
T* GamePlayPoolSystem::GetPoolManager() {
  return dynamic_cast<T*>(Find(typeid(T)));
}

}  // namespace korvo::game
