#pragma once
// The window framework's test scene: the permanent main canvas with its safe
// area, a window with two levels of nested windows, and a pop-up with a
// background button, each animating in and out, played round after round.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kWindowsTestScenePath = "Scenes/WindowsTest.scene";

/// Adds the scene to the build list.
void RegisterWindowsTest(SceneManager& scenes);

}  // namespace korvo::content
