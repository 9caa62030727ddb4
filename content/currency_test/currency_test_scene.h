#pragma once
// A scene to watch a currency at work: a "GOLD" panel and a button that
// earns 250 gold at the button, so the coins fly into the panel and the
// number counts up. The game itself awards no currency.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kCurrencyTestScenePath = "Scenes/CurrencyTest.scene";

void RegisterCurrencyTest(SceneManager& scenes);

}  // namespace korvo::content
