/*
 * Points a canvas at the user-interface camera when its component is created.
 */
#include "game/flow/non_main_scene_canvas.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/korvo.h"
#include "game/device/camera_system.h"

namespace korvo::game {

void NonMainSceneCanvas::OnCreated() {
  if (!_canvas) _canvas = GetComponent<Canvas>();
  Canvas* canvas = _canvas.Get();
  if (!canvas) return;
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  // Without a camera system the canvas keeps its camera, while render mode and distance still
  // change.
  if (CameraSystem* cameras = Korvo::GetSystem<CameraSystem>()) canvas->worldCamera = cameras->UICamera();
  canvas->planeDistance = kPlaneDistance;
}

}  // namespace korvo::game
