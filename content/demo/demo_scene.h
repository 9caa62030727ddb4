#pragma once
// The engine's demo scene: a few objects turning, for runs of the bare engine.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kDemoScenePath = "Scenes/Demo.scene";

void RegisterDemoScene(SceneManager& scenes);

}  // namespace korvo::content
