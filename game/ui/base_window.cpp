/*
 * Runs a window's showing and hiding as routines on its own object, with isAppearing and
 * isDisappearing marking the one in progress. A routine passes the request down to the nested
 * windows, awaits the window's own animation, then waits until no nested window reports that it is
 * still busy. Initialisation happens on creation or on the first request, whichever comes first,
 * because both requests call ForceInitialize. The completion hooks run after the flags have
 * settled.
 */
#include "game/ui/base_window.h"

#include "engine/core/log.h"
#include "engine/routine/wait.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/korvo.h"
#include "game/ui/window_system.h"

namespace korvo::game {

BaseWindow::BaseWindow(const BaseWindow& other)
    : IWindow(other),
      Component(other),
      isActiveAtStart(other.isActiveAtStart),
      cameraRenderMode(other.cameraRenderMode),
      blockerGameObject(other.blockerGameObject) {}

::korvo::RectTransform* BaseWindow::RectTransform() const {
  // The cache is filled only by ForceInitialize, but a window above may ask for this rectangle
  // earlier, while it collects its nested windows.
  if (rectTransform) return rectTransform.Get();
  return GetComponent<::korvo::RectTransform>();
}

void BaseWindow::ForceInitialize() {
  if (isInitialized) return;
  isInitialized = true;  // first: calls made by the steps below return at once

  canvasGroup = GetComponent<::korvo::CanvasGroup>();
  canvas = GetComponent<::korvo::Canvas>();
  rectTransform = GetComponent<::korvo::RectTransform>();
  if (!canvasGroup) Log::Error("Window '{}' has no CanvasGroup on its object; it cannot block input", Name());

  windows.Clear();
  std::vector<IWindow*> found;
  GetGameObject()->GetComponentsInChildren<IWindow>(found, true);
  // A window on this same object shares its rectangle. Skipping it keeps a request from being
  // passed back to this window.
  for (IWindow* window : found)
    if (window->RectTransform() != rectTransform.Get()) windows.Add(window);

  Initialize();
  // Comes last because the disappearance uses what was set up above: the canvas group, the nested
  // list and the subclass's own state. The ForceInitialize call inside Disappear returns at once.
  if (!isActiveAtStart) Disappear(std::nullopt, std::nullopt, true);
}

void BaseWindow::Initialize() { ForceInitialize(); }

void BaseWindow::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

void BaseWindow::SetInteractible(bool isInteractible) {
  if (canvasGroup) canvasGroup->SetInteractable(isInteractible);
}

void BaseWindow::SetBlocksRaycasts(bool blocksRaycasts) {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(blocksRaycasts);
}

void BaseWindow::SetActiveBlocker(bool activate) {
  if (GameObject* blocker = blockerGameObject.Get()) blocker->SetActive(activate);
}

bool BaseWindow::RefuseTemplate() const {
  if (!GetGameObject()->IsTemplate()) return false;
  Log::Warning("Window '{}' is a template: show and hide its copies instead", Name());
  return true;
}

void BaseWindow::Appear(std::optional<float> delay, std::optional<float> duration) {
  if (RefuseTemplate()) return;
  ForceInitialize();
  if (isAppearing) return;
  // Must come before StartRoutine: the routine runs on this object and cannot run while the object
  // is inactive.
  SetActive(true);
  StartRoutine(*this, AppearRoutine(delay, duration));
}

void BaseWindow::Disappear(std::optional<float> delay, std::optional<float> duration, bool disactivate) {
  if (isDisappearing || RefuseTemplate()) return;
  ForceInitialize();
  if (!GetGameObject()->ActiveInHierarchy()) {
    // Nothing of an inactive window is on screen and no routine can run on it:
    // its disappearance is over at once.
    for (IWindow* window : windows.Live()) window->Disappear(delay, duration, false);
    // Ends like DisappearRoutine but without OnPreDisappear and DisappearProgress, so clean-up
    // that must also happen for an inactive window belongs in OnDisappearingComplete.
    isVisible = false;
    OnDisappearingComplete();
    SetBlocksRaycasts(false);
    if (disactivate) SetActive(false);
    return;
  }
  StartRoutine(*this, DisappearRoutine(delay, duration, disactivate));
}

Routine BaseWindow::AppearRoutine(std::optional<float> delay, std::optional<float> duration) {
  isAppearing = true;
  OnPreAppear();
  SetBlocksRaycasts(true);
  // The delay and duration go to the nested windows only. AppearProgress receives neither, so they
  // do not time this window's own animation.
  for (IWindow* window : windows.Live()) window->Appear(delay, duration);
  co_await NextFrame();

  co_await AppearProgress();
  // A nested BaseWindow that is deactivated halfway clears its flag in OnDisabled, so this wait
  // does not hang on it.
  co_await WaitWhile([this] { return AnyNestedAppearing(); });

  SetBlocksRaycasts(true);
  isVisible = true;
  // Cleared before the hook, so an override that deactivates the object or asks for the state
  // finds the appearance finished.
  isAppearing = false;
  OnAppearingComplete();
}

Routine BaseWindow::DisappearRoutine(std::optional<float> delay, std::optional<float> duration,
                                     bool disactivate) {
  isDisappearing = true;
  OnPreDisappear();
  for (IWindow* window : windows.Live()) window->Disappear(delay, duration, false);
  SetBlocksRaycasts(false);
  co_await NextFrame();

  co_await DisappearProgress();
  co_await WaitWhile([this] { return AnyNestedDisappearing(); });

  isDisappearing = false;
  isVisible = false;
  OnDisappearingComplete();
  SetBlocksRaycasts(false);
  // Only this window's object: nested windows stay active inside it.
  if (disactivate) SetActive(false);
}

Routine BaseWindow::AppearProgress() { co_await NextFrame(); }

Routine BaseWindow::DisappearProgress() { co_await NextFrame(); }

void BaseWindow::OnAppearingComplete() { SetActiveBlocker(false); }

bool BaseWindow::AnyNestedAppearing() const {
  return windows.AnyLive([](const IWindow& window) { return window.IsAppearing(); });
}

bool BaseWindow::AnyNestedDisappearing() const {
  return windows.AnyLive([](const IWindow& window) { return window.IsDisappearing(); });
}

void BaseWindow::OnCreated() { ForceInitialize(); }

void BaseWindow::OnBeforeFirstFrame() {
  if (WindowSystem* system = Korvo::GetSystem<WindowSystem>()) system->Add(this);
}

void BaseWindow::OnDestroyed() {
  if (!Korvo::HasInstance()) return;
  if (WindowSystem* system = Korvo::FindSystem<WindowSystem>()) system->Remove(this);
}

void BaseWindow::OnDisabled() {
  if (GetGameObject()->ActiveInHierarchy()) return;  // only the component was disabled: routines go on
  // The stopped routines never reach the lines that clear these flags. Left set, isAppearing would
  // make later calls to Appear return early, and a parent window would go on waiting for this one.
  isAppearing = false;
  isDisappearing = false;
}

}  // namespace korvo::game
