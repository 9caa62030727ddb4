#pragma once
// The game as the player ships it: the boot scene with every system, the
// permanent main scene with the main canvas and the level spawner, and the
// game scene each level is played in.
//
//   Scenes/Boot.scene   systems, loading window, start-up loading bar
//   Scenes/Main.scene   UI camera, HUD (goals, clock, stars), main canvas + safe
//                       area, input canvas, level spawner (permanent)
//   Scenes/Game.scene   main camera and light (reloaded for every level)
//
// Scenes/FlowTest.scene is the boot scene with placeholder levels (a pad that
// wins and one that fails), for tests of the game flow that need no match play.
#include <filesystem>
#include <optional>
#include <string>

namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kBootScenePath = "Scenes/Boot.scene";
inline constexpr const char* kMainScenePath = "Scenes/Main.scene";
inline constexpr const char* kGameScenePath = "Scenes/Game.scene";
inline constexpr const char* kFlowTestScenePath = "Scenes/FlowTest.scene";

/// Settings of the build that its scenes are made with.
struct GameSettings {
  /// Where the settings pop-up's privacy-policy button leads.
  std::string privacyPolicyUrl = "https://korvo.example/privacy";
  /// A finger that follows the pointer and shrinks while pressed (for recordings).
  bool fingerCursor = false;
  /// A development run without the advertisement SDK.
  bool developmentRun = false;
  /// When set, the run starts from this level position instead of the saved one.
  std::optional<int> startLevel;
  /// The level files played; empty: the shipped levels (DefaultLevelFolder).
  std::filesystem::path levelsFolder;
};

/// Adds the scenes to the build list; start the game with LoadScene(kBootScenePath).
void RegisterKorvoGame(SceneManager& scenes, GameSettings settings = {});

}  // namespace korvo::content
