/*
 * Finds pop-ups by filtering WindowSystem's windows on each call, and supplies the safe area that
 * Create puts new copies under. Without a WindowSystem the list is empty and the safe area is
 * null.
 */
#include "game/ui/pop_up_system.h"

#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"

namespace korvo::game {

::korvo::RectTransform* PopUpSystem::safeAreaRectTransform() const {
  WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
  StaticMainCanvas* mainCanvas = windows ? windows->ForceGet<StaticMainCanvas>(nullptr) : nullptr;
  return mainCanvas ? mainCanvas->SafeAreaRectTransform() : nullptr;
}

std::vector<IPopUp*> PopUpSystem::popUps() const {
  std::vector<IPopUp*> found;
  if (WindowSystem* windows = Korvo::GetSystem<WindowSystem>())
    for (IWindow* window : windows->Windows())
      if (auto* popUp = dynamic_cast<IPopUp*>(window)) found.push_back(popUp);
  return found;
}

void PopUpSystem::HideAll(std::optional<float> delay, std::optional<float> duration) {
  // The loop walks its own vector, not WindowSystem's list, while the pop-ups start to disappear.
  for (IPopUp* popUp : popUps()) popUp->Disappear(delay, duration, false);
}

}  // namespace korvo::game
