#pragma once
// The game's main menu: the framework's menu screen with a showcase of item
// pictures that float between the title and the PLAY button.
//
// Scenes/MainMenu.scene shows the menu on its own. In the game it is covered:
// the first level loads at start-up and the ready state hides the menu, so
// that scene is where the menu is seen (for pictures, and for checking its
// layout at any window size).
namespace korvo {
class SceneManager;
}
namespace korvo::game {
class MainMenuWindow;
}

namespace korvo::content {

inline constexpr const char* kMainMenuScenePath = "Scenes/MainMenu.scene";
/// The kinds the showcase pictures: a player names them at a glance, in colours that stand apart.
inline constexpr const char* kShowcaseKinds[] = {"RedApple",   "Cupcake", "RubberDuck",
                                                 "SoccerBall", "GiftBox", "Strawberry"};

/// The menu's window template with its showcase.
game::MainMenuWindow* BuildMainMenu();

void RegisterMainMenuScene(SceneManager& scenes);

}  // namespace korvo::content
