#pragma once
// ILoadingApperable: covering and uncovering a load with the loading window.
// The level controllers and the scene system cover their loads the same way,
// so the behaviour lives here once and both inherit it.
#include "engine/routine/routine.h"
#include "engine/world/object.h"
#include "game/flow/loading_type.h"
#include "game/flow/loading_window.h"

namespace korvo::game {

class ILoadingApperable {
 public:
  virtual ~ILoadingApperable() = default;

  /// For InAndOut and InOnly: appears the window and waits until it is
  /// visible. Otherwise, or without a window, ends at once.
  virtual Routine AppearLoadingWindow(Ref<LoadingWindow> loadingWindow, LoadingType loadingType);
  /// For InAndOut and OutOnly: disappears the window (its object stays
  /// active) and waits until it is hidden. Otherwise, or without a window,
  /// ends at once.
  virtual Routine DisappearLoadingWindow(Ref<LoadingWindow> loadingWindow, LoadingType loadingType);

 protected:
  /// The registered loading window, else a new one from the window system's
  /// templates; null (the window system logs why) when there is none to copy.
  static LoadingWindow* GetOrCreateLoadingWindow();
};

}  // namespace korvo::game
