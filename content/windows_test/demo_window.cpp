/*
 * Connects the window's button, if one is set, to show DemoPopUp; the handler looks up PopUpSystem
 * at each click and does nothing without it.
 */
#include "content/windows_test/demo_window.h"

#include "content/windows_test/demo_pop_up.h"
#include "engine/ui/button.h"
#include "game/core/korvo.h"
#include "game/ui/pop_up_system.h"

namespace korvo::content {

void DemoWindow::Initialize() {
  AnimatedWindow::Initialize();
  if (Button* button = openPopUpButton.Get())
    button->onClick.ConnectPermanently([] {
      if (auto* popUps = game::Korvo::GetSystem<game::PopUpSystem>()) popUps->Show<DemoPopUp>();
    });
}

}  // namespace korvo::content
