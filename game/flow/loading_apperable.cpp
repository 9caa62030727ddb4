#include "game/flow/loading_apperable.h"

#include "engine/routine/wait.h"
#include "game/core/korvo.h"
#include "game/ui/window_system.h"

namespace korvo::game {

// Both waits also end when the window goes away or its sequence is cut off
// (its object deactivated ends the sequence without changing visibility):
// a load must not wait for good on a cover that will never change.

Routine ILoadingApperable::AppearLoadingWindow(Ref<LoadingWindow> loadingWindow, LoadingType loadingType) {
  if (!loadingWindow || !FadesIn(loadingType)) co_return;
  loadingWindow->Appear(std::nullopt, std::nullopt);
  co_await WaitUntil([&loadingWindow] {
    return !loadingWindow || loadingWindow->IsVisible() || !loadingWindow->IsAppearing();
  });
}

Routine ILoadingApperable::DisappearLoadingWindow(Ref<LoadingWindow> loadingWindow, LoadingType loadingType) {
  if (!loadingWindow || !FadesOut(loadingType)) co_return;
  loadingWindow->Disappear(std::nullopt, std::nullopt, false);
  co_await WaitUntil([&loadingWindow] {
    return !loadingWindow || !loadingWindow->IsVisible() || !loadingWindow->IsDisappearing();
  });
}

LoadingWindow* ILoadingApperable::GetOrCreateLoadingWindow() {
  WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
  return windows ? windows->ForceGet<LoadingWindow>() : nullptr;
}

}  // namespace korvo::game
