#pragma once
// The main menu and the in-play screen: their animations are the base ones
// (one frame each way); what they hold is authored in their templates.
#include "game/ui/base_window.h"

namespace korvo::game {

class MainMenuWindow : public BaseWindow {};

class GamePlayWindow : public BaseWindow {};

}  // namespace korvo::game
