#pragma once
// A screen that shows every UI control at once (text, buttons, a toggle, a
// slider, a filled bar, images, a raw image), for screenshots and for trying
// the toolkit by hand. The PLAY button counts its clicks in a label.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kUiTestScreenPath = "Scenes/UiTestScreen.scene";

/// Adds the screen to the build list (load it with LoadScene(kUiTestScreenPath)).
void RegisterUiTestScreen(SceneManager& scenes);

}  // namespace korvo::content
