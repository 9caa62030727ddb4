/*
 * Runs an endless coroutine that drives the window and pop-up systems through timed rounds, while
 * a per-frame update writes both states to the label. The two share no state of their own: each
 * asks the systems afresh, so a window closed by a player is noticed as well.
 */
#include "content/windows_test/windows_test_director.h"

#include <string>

#include "content/windows_test/demo_pop_up.h"
#include "content/windows_test/demo_window.h"
#include "engine/routine/wait.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/korvo.h"
#include "game/ui/i_window_extentions.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/window_system.h"

namespace korvo::content {
namespace {

std::string StateOf(const game::IWindow* window) {
  if (!window) return "none";
  // The transitions are tested before IsVisible, so a window in mid-animation is named by its
  // animation and not as visible or hidden.
  if (window->IsAppearing()) return "appearing";
  if (window->IsDisappearing()) return "disappearing";
  return window->IsVisible() ? "visible" : "hidden";
}

}  // namespace

void WindowsTestDirector::OnBeforeFirstFrame() { StartRoutine(*this, PlayRounds()); }

void WindowsTestDirector::OnEveryFrame() {
  Text* label = status.Get();
  if (!label) return;
  auto* windows = game::Korvo::GetSystem<game::WindowSystem>();
  auto* popUps = game::Korvo::GetSystem<game::PopUpSystem>();
  label->SetText("window: " + StateOf(windows->Get<DemoWindow>()) +
                 "   pop-up: " + StateOf(popUps->Get<DemoPopUp>()));
}

Routine WindowsTestDirector::PlayRounds() {
  auto* windows = game::Korvo::GetSystem<game::WindowSystem>();
  auto* popUps = game::Korvo::GetSystem<game::PopUpSystem>();
  // The fixed waits add up to 1.0 + 1.2 + 0.5 + 0.8 = 3.5 seconds a round, on top of the
  // animations.
  while (true) {
    // The window is created once (on the UI camera) and shown every round.
    DemoWindow* window = windows->ForceGet<DemoWindow>(nullptr);
    game::IWindowExtentions::Show(window);
    co_await NextFrame();
    co_await WaitWhile([windows] {
      DemoWindow* shown = windows->Get<DemoWindow>();
      // A window that no longer exists ends the wait too; otherwise the round would hang here.
      return shown && !shown->IsVisible();
    });
    co_await WaitForSeconds(1.0);

    popUps->Show<DemoPopUp>();
    co_await NextFrame();
    co_await WaitWhile([popUps] {
      DemoPopUp* shown = popUps->Get<DemoPopUp>();
      return shown && !shown->IsVisible();
    });
    co_await WaitForSeconds(1.2);
    // A tap on the background closes the pop-up (unless a player closed it already).
    if (DemoPopUp* popUp = popUps->Get<DemoPopUp>())
      if (auto* background = popUp->GetComponent<Button>()) background->Press();
    // Waits until the system no longer returns the pop-up, not merely until it is hidden.
    co_await WaitWhile([popUps] { return popUps->Get<DemoPopUp>() != nullptr; });
    co_await WaitForSeconds(0.5);

    windows->Hide<DemoWindow>();
    co_await NextFrame();
    co_await WaitWhile([windows] {
      DemoWindow* shown = windows->Get<DemoWindow>();
      return shown && shown->IsDisappearing();
    });
    co_await WaitForSeconds(0.8);
  }
}

}  // namespace korvo::content
