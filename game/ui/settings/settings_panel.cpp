/*
 * Opens the settings pop-up through PopUpSystem, which reuses a registered one or creates it; if
 * that gives null, nothing is shown.
 */
#include "game/ui/settings/settings_panel.h"

#include "game/core/korvo.h"
#include "game/ui/i_window_extentions.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/settings/settings_pop_up.h"

namespace korvo::game {

void SettingsPanel::_OpenSettingsPopUp() {
  auto* popUps = Korvo::GetSystem<PopUpSystem>();
  if (!popUps) return;
  if (SettingsPopUp* popUp = popUps->ForceGet<SettingsPopUp>()) IWindowExtentions::Show(popUp);
}

}  // namespace korvo::game
