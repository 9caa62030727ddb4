#pragma once
// CameraSystem: finds the scene's 3D camera (tag "MAINCamera") and the camera
// that draws the UI canvases (tag "UICamera"), maps a world point onto the UI
// layer under the same screen pixel, and shakes a camera.
#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/world/object.h"
#include "game/core/base_system.h"

namespace korvo::game {

class CameraSystem : public BaseSystem<CameraSystem> {
 public:
  /// The camera that renders the UI canvases; found by tag "UICamera" and
  /// looked up again once the cached one is destroyed. Null when the scene has none.
  Camera* UICamera();
  /// The 3D scene camera; found by tag "MAINCamera", re-found like UICamera.
  Camera* MainCamera();

  /// The UI-layer point under the same screen pixel as the world point, at the
  /// same distance (world units) in front of the UI camera as the point is in
  /// front of the main camera. The point itself when either camera is missing.
  glm::vec3 FromMainWorldPointToUIWorldPoint(const glm::vec3& position);

  /// Shakes the camera's position for duration seconds (scaled time) with
  /// strength in world units, then puts its world pose back. A null camera
  /// means the main camera; nothing happens when there is none.
  void Shake(Camera* camera, float duration, float strength, int vibrato, int randomness, bool fadeOut);

 private:
  Ref<Camera> uiCamera;
  Ref<Camera> mainCamera;
};

}  // namespace korvo::game
