#pragma once
// WindowsTest and GetTestWindow: a window that only logs its animations, and
// a component that shows it when its scene starts, for trying the window
// sequence out by hand.
#include "engine/routine/routine.h"
#include "game/ui/base_window.h"

namespace korvo::game {

class WindowsTest : public BaseWindow {
 public:
  WindowsTest() = default;
  WindowsTest(const WindowsTest& other) : IWindow(other), BaseWindow(other) {}

 protected:
  /// Logs "AppearProgress", then waits one frame.
  Routine AppearProgress() override;
  /// Logs "Disappearing", then waits one frame.
  Routine DisappearProgress() override;
};

class GetTestWindow : public Component {
 public:
  /// WindowSystem::ForceGet<WindowsTest>, then shows it.
  void OnBeforeFirstFrame() override;
};

}  // namespace korvo::game
