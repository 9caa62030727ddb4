#pragma once
// SettingsPanel: holds the handler of the button that opens the settings pop-up.
#include "engine/world/component.h"

namespace korvo::game {

class SettingsPanel : public Component {
 public:
  /// The existing pop-up, else a new copy of its template, shown.
  void _OpenSettingsPopUp();
};

}  // namespace korvo::game
