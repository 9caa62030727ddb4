#pragma once
// BaseInGamePoolController<T>: spawns copies of templates through the engine's
// object pool and remembers them in spawn order, so that everything a level
// spawned goes back to the pool at once. Registered with GamePlayPoolSystem
// exactly while the component is enabled.
//
// Spawn is a template over the template's component type; the overridable
// step behind it is SpawnCopy (a virtual function cannot be a template).
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/pool/object_pool.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "game/core/class_registry.h"
#include "game/core/korvo.h"
#include "game/device/despawnable_pool_controller.h"
#include "game/device/game_play_pool_system.h"

namespace korvo::game {

template <class T>
class BaseInGamePoolController : public Component, public IDespawnablePoolController {
  static_assert(std::is_base_of_v<Component, T>, "pooled objects are components");

 public:
  BaseInGamePoolController() = default;
  /// A copy starts with an empty list: the copies belong to the original.
  BaseInGamePoolController(const BaseInGamePoolController& other) : Component(other) {}

  void OnEnabled() override { Initialize(); }
  void OnDisabled() override { DeInitialize(); }

  /// Registers this controller with the pool system.
  virtual void Initialize() {
    if (auto* pools = Korvo::GetSystem<GamePlayPoolSystem>()) pools->AddToPool(this);
  }
  /// Unregisters it; creates no pool system just for that, and leaves a registry that is shutting down alone.
  virtual void DeInitialize() {
    if (!Korvo::HasInstance()) return;
    if (auto* pools = Korvo::FindSystem<GamePlayPoolSystem>()) pools->RemoveFromPool(this);
  }

  /// A copy of original under parent (null: a root), keeping its world pose if worldPositionStays.
  template <class U>
  U* Spawn(const U* original, Transform* parent, bool worldPositionStays) {
    return AsSpawned<U>(SpawnCopy(original, parent, worldPositionStays));
  }
  /// A copy of original at a world position (world units) and rotation, without a parent.
  template <class U>
  U* Spawn(const U* original, const glm::vec3& position, const glm::quat& rotation) {
    return AsSpawned<U>(SpawnCopy(original, position, rotation));
  }

  /// Returns obj to the pool now if this controller spawned it; anything else is ignored.
  virtual void Despawn(T* obj) {
    if (!obj) return;
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [obj](const Ref<T>& spawned) { return spawned.Get() == obj; });
    if (it == spawnedObjects.end()) return;
    const Ref<T> spawned = *it;
    spawnedObjects.erase(it);
    Return(spawned.Get());
  }

  /// Returns every copy still handed out, in spawn order, and empties the list.
  void DespawnAll() override {
    // Taken out first: despawn hooks may spawn or despawn through this controller.
    std::vector<Ref<T>> spawned = std::move(spawnedObjects);
    spawnedObjects.clear();
    for (const Ref<T>& object : spawned)
      if (object) Return(object.Get());
  }

  /// Copies spawned and not yet despawned, in spawn order (destroyed ones read as missing).
  const std::vector<Ref<T>>& SpawnedObjects() const { return spawnedObjects; }

 protected:
  /// The overridable spawn steps: spawn through the pool, keep the copy as a T.
  virtual T* SpawnCopy(const Component* original, Transform* parent, bool worldPositionStays) {
    return Keep(ObjectPool::Current().Spawn(original, parent, worldPositionStays));
  }
  virtual T* SpawnCopy(const Component* original, const glm::vec3& position, const glm::quat& rotation) {
    return Keep(ObjectPool::Current().Spawn(original, position, rotation));
  }

  std::vector<Ref<T>> spawnedObjects;

 private:
  T* Keep(Component* copy) {
    if (!copy) return nullptr;  // the pool has said why
    T* object = dynamic_cast<T*>(copy);
    if (!object) {
      // A template of another kind is a setup error: nothing half-tracked stays out.
      Log::Error("{} refused a template of another kind: '{}' has no {}",
                 ClassRegistry::Of(typeid(*this)).shortName, copy->GetGameObject()->Name(),
                 ClassRegistry::Of<T>().shortName);
      ObjectPool::Current().Despawn(copy);
      return nullptr;
    }
    spawnedObjects.emplace_back(object);
    return object;
  }
  template <class U>
  static U* AsSpawned(T* object) {
    if constexpr (std::is_convertible_v<T*, U*>)
      return object;
    else
      return dynamic_cast<U*>(object);
  }
  static void Return(T* object) {
    ObjectPool& pool = ObjectPool::Current();
    // Something else may have returned it already; there is nothing left to do then.
    if (pool.IsSpawned(object->GetGameObject())) pool.Despawn(object);
  }
};

}  // namespace korvo::game
