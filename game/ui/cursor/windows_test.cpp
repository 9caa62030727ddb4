/*
 * Logs each of the window's two animation steps and lets it last one frame, while a starter
 * component gets the window from WindowSystem and shows it before its own first frame.
 */
#include "game/ui/cursor/windows_test.h"

#include "engine/core/log.h"
#include "engine/routine/wait.h"
#include "game/core/korvo.h"
#include "game/ui/i_window_extentions.h"
#include "game/ui/window_system.h"

namespace korvo::game {

Routine WindowsTest::AppearProgress() {
  Log::Info("AppearProgress");
  co_await NextFrame();
}

Routine WindowsTest::DisappearProgress() {
  Log::Info("Disappearing");
  co_await NextFrame();
}

void GetTestWindow::OnBeforeFirstFrame() {
  WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
  if (!windows) return;
  IWindowExtentions::Show(windows->ForceGet<WindowsTest>(nullptr));
}

}  // namespace korvo::game
