#pragma once
// World: one running game. It owns the scenes (through its scene manager),
// the clock, the seeded random generator, the frame lists of components, the
// destruction queue and the engine modules (physics, tweens, renderer, ...).
//
// Several worlds may exist in one process (tests make one each); the most
// recently constructed live one is current, and the static facades (Time,
// Application, SharedRandom) read it.
#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_phase.h"
#include "engine/core/random.h"
#include "engine/world/component_list.h"

namespace korvo {

class SceneManager;
class Application;
class World;

/// An engine service living as long as its world, optionally stepped in phases.
class WorldModule {
 public:
  explicit WorldModule(World& world) : world_(world) {}
  virtual ~WorldModule() = default;
  WorldModule(const WorldModule&) = delete;
  WorldModule& operator=(const WorldModule&) = delete;
  /// Called for every phase the module subscribed to.
  virtual void OnPhase(FramePhase /*phase*/) {}
  World& GetWorld() const { return world_; }

 private:
  World& world_;
};

/// Told when a watched component's object leaves the hierarchy (deactivated)
/// or the component is destroyed; routines use it to stop with their owner.
class LifecycleListener {
 public:
  virtual ~LifecycleListener() = default;
  virtual void OnComponentDeactivated(Component& component) = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull() { return current_; }

  SceneManager& Scenes() { return *scenes_; }
  Application& App() { return *application_; }
  Clock& GetClock() { return clock_; }
  Random& GetRandom() { return random_; }

  /// Runs one frame of the given real length in seconds.
  void Frame(double realDeltaSeconds);
  /// Deterministic mode: every frame lasts this long and the real-time clock follows it (0: off).
  void SetFixedFrameTime(double seconds) { fixedFrameTime_ = seconds; }
  double FixedFrameTime() const { return fixedFrameTime_; }
  /// With rendering off the Render phase is skipped (long headless runs).
  void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
  bool RenderingEnabled() const { return renderingEnabled_; }

  /// The module of type T, created (with this world) on first use.
  template <class T>
  T& Module() {
    auto it = modules_.find(typeid(T));
    if (it != modules_.end()) return static_cast<T&>(*it->second);
    auto module = std::make_unique<T>(*this);
    T& ref = *module;
    modules_.emplace(typeid(T), std::move(module));
    moduleOrder_.push_back(&ref);
    return ref;
  }
  template <class T>
  T* FindModule() {
    auto it = modules_.find(typeid(T));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  /// The module is called in this phase, after those subscribed earlier.
  void Subscribe(FramePhase phase, WorldModule* module);
  void Unsubscribe(WorldModule* module);

  /// Sends application paused/resumed to every created component that overrides it.
  void NotifyPause(bool paused);
  /// Sends application quit to every created component that overrides it.
  void NotifyQuit();

  void AddLifecycleListener(LifecycleListener* listener);
  void RemoveLifecycleListener(LifecycleListener* listener);
  /// Only watched components are reported to lifecycle listeners.
  static void WatchLifecycle(Component& component);
  void NotifyDeactivated(Component& component);

  /// True inside a frame's every-frame or late hooks (for diagnostics).
  FramePhase CurrentPhase() const { return phase_; }
  size_t EveryFrameCount() const { return everyFrame_.Size(); }
  /// Queue slots are reserved up front so that steady frames allocate nothing.
  void Reserve(size_t components);

 private:
  friend class GameObject;
  friend class ComponentLifecycle;
  friend class HookBatch;
  friend class Object;

  void RunPhase(FramePhase phase);
  void RunStarts();
  void FlushDestroyQueue();
  template <class F>
  void ForEachCreatedComponent(uint32_t hook, F&& function);

  static World* current_;
  World* previous_ = nullptr;

  Clock clock_;
  Random random_;
  double fixedFrameTime_ = 0.0;
  bool renderingEnabled_ = true;
  FramePhase phase_ = FramePhase::BeginFrame;

  ComponentList everyFrame_{0};
  ComponentList lateFrame_{1};
  ComponentList startQueue_{2};
  std::vector<Component*> starting_;

  // Hooks of objects created while a batch is open (scene build, copy) wait
  // for the batch to close and then run in execution-priority order.
  int hookBatchDepth_ = 0;
  std::vector<RefBase> pendingCreation_;

  std::vector<LifecycleListener*> lifecycleListeners_;
  std::vector<RefBase> destroyQueue_;
  std::vector<RefBase> destroying_;

  std::array<std::vector<WorldModule*>, static_cast<size_t>(FramePhase::Count)> phases_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules_;
  std::vector<WorldModule*> moduleOrder_;

  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Application> application_;
};

}  // namespace korvo
