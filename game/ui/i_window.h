#pragma once
// IWindow: how code outside a window talks to it. Every screen, pop-up,
// tutorial hand and feedback label is a window; BaseWindow implements this.
#include <optional>
#include <vector>

#include "engine/ui/canvas.h"

namespace korvo {
class CanvasGroup;
class RectTransform;
}  // namespace korvo

namespace korvo::game {

class IWindow {
 public:
  virtual ~IWindow() = default;

  /// The render mode the window's canvas is given when WindowSystem creates it.
  virtual RenderMode CameraRenderMode() const = 0;
  /// The one-time initialisation has run.
  virtual bool IsInitialized() const = 0;
  /// The last appearance finished and no disappearance has finished since.
  virtual bool IsVisible() const = 0;
  virtual bool IsAppearing() const = 0;
  virtual bool IsDisappearing() const = 0;
  // The accessors carry the names of the types they return, so the types are
  // written qualified inside window classes.
  virtual ::korvo::CanvasGroup* CanvasGroup() const = 0;
  /// Null when the window's object has no canvas.
  virtual ::korvo::Canvas* Canvas() const = 0;
  virtual ::korvo::RectTransform* RectTransform() const = 0;
  /// The nested windows that are still alive, in scene order.
  virtual std::vector<IWindow*> Windows() const = 0;

  virtual void SetActive(bool isActive) = 0;
  virtual void SetInteractible(bool isInteractible) = 0;
  /// Starts an appearance; delay and duration (seconds) are only handed on to nested windows.
  virtual void Appear(std::optional<float> delay, std::optional<float> duration) = 0;
  /// Starts a disappearance; with disactivate the window's object ends deactivated.
  virtual void Disappear(std::optional<float> delay, std::optional<float> duration, bool disactivate) = 0;
};

}  // namespace korvo::game
