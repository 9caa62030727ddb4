#pragma once
// Korvo: the registry of systems, keyed by the type each system registered
// under. The operations are static and read the current world's
// SystemRegistry module, so every world (every test) has its own registry,
// emptied when the world goes. The Korvo component itself is the registry's
// host: HasInstance tells whether it is alive and not shutting down.
#include <typeindex>
#include <unordered_map>

#include "engine/world/find.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/class_registry.h"
#include "game/core/singleton_component.h"

namespace korvo::game {

/// The systems of one world by registered type.
class SystemRegistry : public WorldModule {
 public:
  using WorldModule::WorldModule;

  struct Entry {
    void* service = nullptr;
    /// Set for engine objects: a destroyed object reads as no entry.
    RefBase alive;
    bool tracked = false;
  };

  /// False (logged) when the type is registered already; the first entry stays.
  bool Add(std::type_index type, const ClassInfo& info, void* service, const Object* object);
  void Remove(std::type_index type);
  /// The registered service, or null; drops an entry whose object was destroyed.
  void* Find(std::type_index type);
  size_t Size() const { return systems_.size(); }

 private:
  std::unordered_map<std::type_index, Entry> systems_;
};

class Korvo : public SingletonComponent<Korvo> {
 public:
  /// Adds service under the type T; false when T is registered already (the first entry stays).
  template <class T>
  static bool AddSystem(T* service) {
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) object = service;
    return Registry().Add(typeid(T), ClassRegistry::Of<T>(), static_cast<void*>(service), object);
  }

  /// The registered T, found in the loaded scenes or created (on a new object
  /// named after the class) and initialised first when needed; null when no
  /// entry exists afterwards. Once the host is shutting down only what is
  /// registered is returned: no system is built in a dying world.
  template <class T>
  requires requires(T& system) { system.Init(); }
  static T* GetSystem() {
    if (void* found = Registry().Find(typeid(T))) return static_cast<T*>(found);
    if (IsShuttingDown()) return nullptr;
    T* system = FindObjectByType<T>();
    if (!system) system = GameObject::Create(ClassRegistry::Of<T>().shortName)->template AddComponent<T>();
    if (system) system->Init();
    return static_cast<T*>(Registry().Find(typeid(T)));
  }

  /// The registered T without finding or creating one.
  template <class T>
  static T* FindSystem() {
    return static_cast<T*>(Registry().Find(typeid(T)));
  }

  /// Removes the entry of the type T; the instance is not compared (removal is by type).
  template <class T>
  static void RemoveService(T* /*service*/) {
    Registry().Remove(typeid(T));
  }

 private:
  static SystemRegistry& Registry() { return World::Current().Module<SystemRegistry>(); }
};

}  // namespace korvo::game
