#pragma once
// The level HUD of the permanent main scene: the goal row with its entrance
// backdrop, the clock and the star counter, on a canvas drawn by the UI
// camera (under the screens, which are overlays), and the rig that takes the
// goal pictures. It lives as long as the game, so it hears every level load.
namespace korvo {
class Camera;
class Scene;
}  // namespace korvo

namespace korvo::content {

/// Builds the HUD and the goal-picture rig into the scene; the canvas is drawn by `uiCamera`.
void BuildHud(Scene& scene, Camera* uiCamera);

}  // namespace korvo::content
