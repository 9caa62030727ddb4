/*
 * Rebuilds the registry from the windows found in the world, and puts a camera-space canvas on the
 * UI camera at a fixed distance.
 */
#include "game/ui/window_system.h"

#include "engine/world/find.h"

namespace korvo::game {

void WindowSystem::Initialize() {
  BaseSystem::Initialize();
  windows.Clear();
  for (IWindow* window : FindObjectsByType<IWindow>()) windows.Add(window);
}

void WindowSystem::BindToUICamera(IWindow& window) {
  ::korvo::Canvas* canvas = window.Canvas();
  if (!canvas || window.CameraRenderMode() != RenderMode::ScreenSpaceCamera) return;
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  CameraSystem* cameras = Korvo::GetSystem<CameraSystem>();
  // Without a camera system the canvas still changes mode and distance, but its camera is null.
  canvas->worldCamera = cameras ? cameras->UICamera() : nullptr;
  canvas->planeDistance = PLANE_DISTANCE;
}

}  // namespace korvo::game
