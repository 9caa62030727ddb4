#pragma once
// ObjectPool: hands out copies of templates and takes them back for reuse.
// Spawn reuses a despawned copy of the same template when there is one, else
// instantiates a new copy; despawn deactivates the copy (so it gets no frame
// hooks, physics or events) and keeps it where it is until the next spawn
// places it again. A copy destroyed with its scene or parent is forgotten.
//
// Components implementing IPoolable hear OnSpawned / OnDespawned. After
// warm-up, spawning and despawning allocate nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/pool/poolable.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo {

class ObjectPool : public WorldModule {
 public:
  explicit ObjectPool(World& world);
  ~ObjectPool() override;

  /// The pool of the current world.
  static ObjectPool& Current();

  /// A copy under parent (null: a root), keeping the template's world pose or its local layout.
  GameObject* Spawn(const GameObject* original, Transform* parent, bool worldPositionStays = false);
  /// A copy at a world position and rotation, optionally under parent.
  GameObject* Spawn(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent = nullptr);
  /// Spawns the component's object and returns the matching component of the copy.
  template <class T>
  requires std::is_base_of_v<Component, T> T* Spawn(const T* original, Transform* parent,
                                                    bool worldPositionStays = false);
  template <class T>
  requires std::is_base_of_v<Component, T> T* Spawn(const T* original, const glm::vec3& position,
                                                    const glm::quat& rotation, Transform* parent = nullptr);

  /// Takes the copy back now, or after delaySeconds of scaled game time.
  void Despawn(GameObject* object, float delaySeconds = 0.0f);
  void Despawn(Component* component, float delaySeconds = 0.0f);
  /// Takes back every copy currently handed out.
  void DespawnAll();

  /// Makes count idle copies in advance.
  void Prewarm(const GameObject* original, int count);
  /// Room for this many delayed despawns waiting at once.
  void ReserveDelayed(size_t count) { delayed_.reserve(count); }
  bool IsSpawned(const GameObject* object) const;
  /// Copies of the template handed out now / waiting for reuse.
  int SpawnedCount(const GameObject* original) const;
  int DespawnedCount(const GameObject* original) const;

  void OnPhase(FramePhase phase) override;

 private:
  struct TemplatePool {
    Ref<GameObject> original;
    std::vector<Ref<GameObject>> idle;
    std::vector<Ref<GameObject>> live;
  };
  struct Delayed {
    Ref<GameObject> object;
    uint32_t serial;
    double dueTime;  // scaled seconds
  };

  int PoolOf(const GameObject* original, bool create);
  GameObject* Take(const GameObject* original, Transform* parent, bool worldPositionStays,
                   const glm::vec3* position, const glm::quat* rotation);
  void DespawnNow(GameObject& object);
  template <class T>
  static T* Matching(const T* original, GameObject* copy);

  std::vector<TemplatePool> pools_;
  std::unordered_map<uint64_t, int> poolByTemplate_;
  std::vector<Delayed> delayed_;
  std::vector<IPoolable*> hookScratch_;
};

template <class T>
T* ObjectPool::Matching(const T* original, GameObject* copy) {
  if (!copy) return nullptr;
  const auto& source = original->GetGameObject()->Components();
  const auto& copied = copy->Components();
  for (size_t i = 0; i < source.size() && i < copied.size(); ++i)
    if (source[i].get() == original) return dynamic_cast<T*>(copied[i].get());
  return nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* ObjectPool::Spawn(const T* original, Transform* parent,
                                                              bool worldPositionStays) {
  if (!original) {
    Spawn(static_cast<const GameObject*>(nullptr), parent);  // logs the refusal
    return nullptr;
  }
  return Matching(original, Spawn(original->GetGameObject(), parent, worldPositionStays));
}

template <class T>
requires std::is_base_of_v<Component, T> T* ObjectPool::Spawn(const T* original, const glm::vec3& position,
                                                              const glm::quat& rotation, Transform* parent) {
  if (!original) {
    Spawn(static_cast<const GameObject*>(nullptr), parent);  // logs the refusal
    return nullptr;
  }
  return Matching(original, Spawn(original->GetGameObject(), position, rotation, parent));
}

}  // namespace korvo
