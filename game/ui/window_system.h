#pragma once
// WindowSystem: the registry of live windows, and the factory that creates
// windows from templates on demand. Windows register themselves before their
// first frame and leave when destroyed; a camera-space canvas created here is
// put on the UI camera.
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/world/game_object.h"
#include "game/core/base_system.h"
#include "game/device/camera_system.h"
#include "game/ui/base_window.h"
#include "game/ui/window_copy.h"
#include "game/ui/window_list.h"

namespace korvo::game {

class WindowSystem : public BaseSystem<WindowSystem> {
 public:
  /// World units between the UI camera and a camera-space canvas it draws.
  static constexpr float PLANE_DISTANCE = 100.0f;

  /// Templates (authored) from which windows are created on demand.
  std::vector<Ref<BaseWindow>> windowPrefabs;

  /// The live registered windows, in registration order.
  std::vector<IWindow*> Windows() const { return windows.Live(); }

  /// Collects every window active in the loaded scenes.
  void Initialize() override;

  /// Appends the window unless it is registered already.
  void Add(IWindow* panel) { windows.Add(panel); }
  void Remove(IWindow* panel) { windows.Remove(panel); }
  bool Contains(const IWindow* panel) const { return windows.Contains(panel); }

  /// A copy of the template (or of the first T in windowPrefabs), at the top
  /// level and drawn above its siblings; null (logged) without a template. It
  /// registers itself before its first frame, so Get<T> finds it from then on.
  template <class T>
  T* Create(T* prefab = nullptr);
  /// The window of type T registered last, or null.
  template <class T>
  T* Get() const {
    return windows.Last<T>();
  }
  /// Get<T>(), else Create<T>(prefab).
  template <class T>
  T* ForceGet(T* prefab = nullptr) {
    if (T* found = Get<T>()) return found;
    return Create<T>(prefab);
  }
  /// Appears the registered T; creates nothing.
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* window = Get<T>()) window->Appear(delay, duration);
  }
  /// Disappears the registered T, leaving its object active.
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* window = Get<T>()) window->Disappear(delay, duration, false);
  }
  template <class T>
  bool IsVisible() const {
    const T* window = Get<T>();
    return window && window->IsVisible();
  }

 private:
  /// Puts a camera-space canvas on the UI camera at PLANE_DISTANCE.
  static void BindToUICamera(IWindow& window);

  WindowList windows;
};

// ---- templates -------------------------------------------------------------

template <class T>
T* WindowSystem::Create(T* prefab) {
  if (!prefab) prefab = FindPrefab<T>(windowPrefabs);
  if (!prefab) {
    Log::Error(
        "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!");
    return nullptr;
  }
  T* window = static_cast<T*>(CopyWindow(*prefab, nullptr));
  if (!window) return nullptr;
  BindToUICamera(*window);
  return window;
}

}  // namespace korvo::game
