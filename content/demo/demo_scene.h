#pragma once
// The engine's demo scene: a lit set of procedural shapes turning, a box whose
// lid closes, an outline and a burst of sparks, for runs of the bare engine.
namespace korvo {
class SceneManager;
}

namespace korvo::content {

inline constexpr const char* kDemoScenePath = "Scenes/Demo.scene";

void RegisterDemoScene(SceneManager& scenes);

}  // namespace korvo::content
