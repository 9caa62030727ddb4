#include "content/items/match_layout.h"

#include <algorithm>
#include <cmath>

#include "content/items/tray_visual.h"
#include "engine/render/camera.h"
#include "engine/world/game_object.h"

namespace korvo::content {
namespace {

/// Share of the screen's width the tray's backing strip may take.
constexpr float kTrayWidthShare = 0.94f;

}  // namespace

Pose MatchCameraPose() {
  const float pitch = glm::radians(kMatchCameraPitch);
  const glm::vec3 back(0.0f, std::sin(pitch), -std::cos(pitch));
  Pose pose;
  pose.position = kMatchCameraTarget + back * kMatchCameraDistance;
  pose.rotation = glm::quatLookAtLH(-back, glm::vec3(0, 1, 0));
  return pose;
}

void PlaceMatchCamera(Camera& camera) {
  const Pose pose = MatchCameraPose();
  camera.GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
  camera.fieldOfView = kMatchCameraFieldOfView;
  camera.fitAspect = kMatchAspect;  // taller phones keep the bowl and the tray across
}

Pose MatchTrayPose(int slotCount) {
  const Pose camera = MatchCameraPose();
  const float halfHeight = std::tan(glm::radians(kMatchCameraFieldOfView) * 0.5f);
  const float halfWidth = halfHeight * kMatchAspect;
  // The depth at which the strip spans its share of the width.
  const float depth = TrayWidth(std::max(slotCount, 1)) / (2.0f * halfWidth * kTrayWidthShare);
  const glm::vec3 local(0.0f, depth * halfHeight * (2.0f * kTrayScreenHeight - 1.0f), depth);
  return {camera.position + camera.rotation * local, camera.rotation};
}

}  // namespace korvo::content
