#pragma once
// BaseWindow: a component that shows and hides its UI object through one
// fixed sequence: prepare, animate, wait for the nested windows, finish.
// Subclasses fill in the steps (OnPreAppear, AppearProgress, ...). Nested
// windows are every window below this one in the scene graph; each call to
// appear or disappear is passed on to them, and this window does not count as
// finished before they are.
//
// The object must also carry a CanvasGroup and a RectTransform. Routines run
// on the window's own object: deactivating or destroying it stops them.
#include <optional>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "game/ui/i_window.h"
#include "game/ui/window_list.h"

namespace korvo::game {

class BaseWindow : public Component, public virtual IWindow {
 public:
  BaseWindow() = default;
  /// A copy takes the authored settings only: it starts uninitialised, with
  /// its own caches and nested windows found when it initialises.
  BaseWindow(const BaseWindow& other);

  // ---- authored settings --------------------------------------------------
  /// When false, initialisation starts a disappearance that ends with the object deactivated.
  bool isActiveAtStart = true;
  RenderMode cameraRenderMode = RenderMode::ScreenSpaceOverlay;
  /// Optional input blocker switched off when an appearance completes.
  Ref<GameObject> blockerGameObject;

  // ---- IWindow --------------------------------------------------------------
  RenderMode CameraRenderMode() const override { return cameraRenderMode; }
  bool IsInitialized() const override { return isInitialized; }
  bool IsVisible() const override { return isVisible; }
  bool IsAppearing() const override { return isAppearing; }
  bool IsDisappearing() const override { return isDisappearing; }
  ::korvo::CanvasGroup* CanvasGroup() const override { return canvasGroup.Get(); }
  ::korvo::Canvas* Canvas() const override { return canvas.Get(); }
  /// The object's own UI rectangle (looked up before initialisation too).
  ::korvo::RectTransform* RectTransform() const override;
  std::vector<IWindow*> Windows() const override { return windows.Live(); }

  void SetActive(bool isActive) override;
  void SetInteractible(bool isInteractible) override;
  void Appear(std::optional<float> delay, std::optional<float> duration) override;
  void Disappear(std::optional<float> delay, std::optional<float> duration, bool disactivate) override;

  /// One-time initialisation; safe to call any number of times.
  void ForceInitialize();
  /// The canvas group's raycast-blocking flag.
  void SetBlocksRaycasts(bool blocksRaycasts);
  /// Activates or deactivates the blocker, when one is assigned.
  void SetActiveBlocker(bool activate);

  // ---- hooks ----------------------------------------------------------------
  void OnCreated() override;
  /// Registers with WindowSystem.
  void OnBeforeFirstFrame() override;
  /// Unregisters while the registry and WindowSystem still live.
  void OnDestroyed() override;
  /// Deactivation stops the routines: an appearance or disappearance cut off
  /// that way is over, so the window can be shown again later.
  void OnDisabled() override;

 protected:
  /// One-time set-up of a subclass; the base only calls ForceInitialize.
  virtual void Initialize();
  virtual void OnPreAppear() {}
  /// The window's own appear animation; the base waits one frame.
  virtual Routine AppearProgress();
  /// The base switches the blocker off.
  virtual void OnAppearingComplete();
  virtual void OnPreDisappear() {}
  /// The window's own disappear animation; the base waits one frame.
  virtual Routine DisappearProgress();
  virtual void OnDisappearingComplete() {}

  // Flags: readable by everyone through IWindow, written by the class and its subclasses.
  bool isInitialized = false;
  bool isVisible = false;
  bool isAppearing = false;
  bool isDisappearing = false;

  Ref<::korvo::CanvasGroup> canvasGroup;
  Ref<::korvo::Canvas> canvas;
  Ref<::korvo::RectTransform> rectTransform;
  WindowList windows;

 private:
  Routine AppearRoutine(std::optional<float> delay, std::optional<float> duration);
  Routine DisappearRoutine(std::optional<float> delay, std::optional<float> duration, bool disactivate);
  /// Templates never live: showing one is a mistake (logged).
  bool RefuseTemplate() const;
  bool AnyNestedAppearing() const;
  bool AnyNestedDisappearing() const;
};

}  // namespace korvo::game
