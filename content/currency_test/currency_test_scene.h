#pragma once
// A scene to watch the framework's effects at work: a "GOLD" panel and a
// button that earns 250 gold at the button, so the coins fly into the panel
// and the number counts up (the game itself awards no currency), and a
// button that pops a text feedback and an emoji feedback.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kCurrencyTestScenePath = "Scenes/CurrencyTest.scene";

void RegisterCurrencyTest(SceneManager& scenes);

}  // namespace korvo::content
