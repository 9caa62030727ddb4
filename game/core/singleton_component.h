#pragma once
// SingletonComponent<T>: a component of which one instance lives per world.
// Its state (instance, initialised, shutting down) is kept per world in the
// SingletonStates module, so that worlds (and tests) never share it.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/world/find.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/class_registry.h"

namespace korvo::game {

struct SingletonState {
  bool isInitialized = false;
  bool isShuttingDown = false;
  Ref<Component> instance;
  /// Guards the check-and-create of Instance.
  std::recursive_mutex lockObject;
};

/// The singleton states of one world, one per concrete class.
class SingletonStates : public WorldModule {
 public:
  using WorldModule::WorldModule;
  SingletonState& For(std::type_index type);

 private:
  std::unordered_map<std::type_index, std::unique_ptr<SingletonState>> states_;
};

template <class T>
class SingletonComponent : public Component {
 public:
  static bool IsInitialized() { return State() && State()->isInitialized; }
  /// True while a live instance exists and the application is not shutting down.
  static bool HasInstance() {
    SingletonState* state = State();
    return state && state->instance.IsAlive() && !state->isShuttingDown;
  }
  /// True once the instance was destroyed or the application quit (until the world ends).
  static bool IsShuttingDown() { return State() && State()->isShuttingDown; }
  /// The instance, found or created on demand; null (with a warning) once shutting down.
  static T* Instance();
  /// Finds an active T in the loaded scenes or creates one on a new object that survives scene changes.
  static void CreateInstance();

  void OnCreated() override;
  void OnDestroyed() override;
  void OnApplicationQuit() override;
  virtual void Initialize() {}
  virtual void DeInitialize() {}

 private:
  static SingletonState* State() {
    World* world = World::CurrentOrNull();
    return world ? &world->Module<SingletonStates>().For(typeid(T)) : nullptr;
  }
};

// ---- templates -------------------------------------------------------------

template <class T>
T* SingletonComponent<T>::Instance() {
  SingletonState* state = State();
  if (!state) return nullptr;
  if (state->isShuttingDown) {
    Log::Warning("Singleton Instance '{}' already destroyed. Returning null.",
                 ClassRegistry::Of<T>().fullName);
    return nullptr;
  }
  std::lock_guard lock(state->lockObject);
  if (!state->instance) {
    CreateInstance();
  } else if (!state->isInitialized) {
    state->isInitialized = true;
    static_cast<T*>(state->instance.Get())->Initialize();
  }
  return static_cast<T*>(state->instance.Get());
}

template <class T>
void SingletonComponent<T>::CreateInstance() {
  SingletonState* state = State();
  if (!state) return;
  T* instance = FindObjectByType<T>();
  if (!instance) {
    GameObject* object = GameObject::Create(ClassRegistry::Of<T>().shortName);
    GameObject::DontDestroyOnLoad(object);
    instance = object->AddComponent<T>();
  }
  state->instance = instance;
  // The creation hook of a new instance has initialised it already: once is enough.
  if (!state->isInitialized) {
    state->isInitialized = true;
    instance->Initialize();
  }
}

template <class T>
void SingletonComponent<T>::OnCreated() {
  SingletonState& state = *State();
  if (!state.instance) {
    state.instance = this;
  } else if (state.instance.Get() != this) {
    Log::Error("Another instance of '{}' already exists! Destroying self...",
               ClassRegistry::Of<T>().fullName);
    Object::DestroyImmediate(this);
    return;
  }
  if (!state.isInitialized) {
    state.isInitialized = true;
    static_cast<T*>(state.instance.Get())->Initialize();
  }
}

template <class T>
void SingletonComponent<T>::OnDestroyed() {
  SingletonState& state = *State();
  // A duplicate that removed itself must not end the real instance's life.
  if (state.instance && state.instance.Get() != this) return;
  state.isShuttingDown = true;
  state.isInitialized = false;
  DeInitialize();
}

template <class T>
void SingletonComponent<T>::OnApplicationQuit() {
  SingletonState& state = *State();
  if (state.instance && state.instance.Get() != this) return;
  state.isShuttingDown = true;
  state.isInitialized = false;
}

}  // namespace korvo::game
