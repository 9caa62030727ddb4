#pragma once
// Component: behaviour attached to a GameObject. The engine calls the hooks
// below, each named by when it runs; a class overrides only those it needs,
// and the engine keeps a component in its every-frame lists only when the
// class overrides that hook.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/world/component_pool.h"
#include "engine/world/object.h"

namespace korvo {

class GameObject;
class Transform;
class Collider;
class World;

/// Hooks a class overrides, found at compile time by AddComponent<T>.
enum HookBits : uint32_t {
  kHookEveryFrame = 1u << 0,
  kHookLateFrame = 1u << 1,
  kHookPause = 1u << 2,
  kHookQuit = 1u << 3,
  kHookTrigger = 1u << 4,
};

class Component : public Object {
 public:
  Component() = default;
  /// Copies the settings, not the attachment: a copy belongs to no object yet.
  Component(const Component& other);
  ~Component() override;

  // Components come from size-class pools (see component_pool.h); the sized
  // delete returns memory to the class it came from.
  static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { ComponentPool::Free(memory, size); }

  /// A component shares the name of its object.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;

  /// Behaviours can be switched off; a disabled component gets no frame hooks.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  /// Orders creation hooks within one scene load or copy (lower runs first).
  virtual int ExecutionPriority() const { return 0; }

  template <class T>
  T* GetComponent() const;

  /// Overridden hooks of this class (see HookBits).
  uint32_t Hooks() const { return hooks_; }

  // Hooks are public so that the engine's modules can call them and classes
  // can be inspected for overrides; game code never calls them directly.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnBeforeFirstFrame() {}
  virtual void OnEveryFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationPaused(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentLifecycle;
  friend class ComponentList;
  friend class Object;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  int32_t listSlot_[3] = {-1, -1, -1};  // positions in the world's frame lists
  uint16_t hooks_ = 0;
  // Lifecycle state, owned by ComponentLifecycle; bit fields keep the base
  // small so a subclass's first fields share the vtable's cache line.
  bool enabled_ : 1 = true;
  bool created_ : 1 = false;       // OnCreated has run
  bool enabledState_ : 1 = false;  // OnEnabled ran and OnDisabled has not since
  bool started_ : 1 = false;       // OnBeforeFirstFrame has run
  bool destroyed_ : 1 = false;     // OnDestroyed has run or destruction is under way
  bool destroyQueued_ : 1 = false;
  bool lifecycleWatched_ : 1 = false;  // reported to lifecycle listeners
};

/// Detects which hooks T overrides: &T::Hook names Component's own member
/// when T does not declare one anywhere below Component.
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnEveryFrame), void (Component::*)()>) mask |= kHookEveryFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPaused), void (Component::*)(bool)>)
    mask |= kHookPause;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) mask |= kHookQuit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEntered), void (Component::*)(Collider&)>)
    mask |= kHookTrigger;
  return mask;
}

}  // namespace korvo
