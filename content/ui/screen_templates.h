#pragma once
// Templates of the five screens, built from engine UI parts so that content
// can put them into WindowSystem's template list. Each is an inactive tree
// outside every scene (a full-screen canvas at 1080 x 1920 reference pixels)
// whose buttons are already bound to their handlers.
#include "game/screens/game_failed_window.h"
#include "game/screens/game_won_window.h"
#include "game/screens/plain_windows.h"
#include "game/screens/toast_message_window.h"

namespace korvo::game {

/// Headline and a PLAY button (PlayButton).
MainMenuWindow* BuildMainMenuTemplate();
/// Level label (LevelPanel), restart button (RestartButton), settings button (SettingsPanel) and the combo.
GamePlayWindow* BuildGamePlayTemplate();
/// Background, headline, NEXT button and two particle bursts.
GameWonWindow* BuildGameWonTemplate();
/// Background, headline, info text, the two reason pictures and the RETRY button.
GameFailedWindow* BuildGameFailedTemplate();
/// The message strip near the bottom of the screen.
ToastMessageWindow* BuildToastMessageTemplate();

}  // namespace korvo::game
