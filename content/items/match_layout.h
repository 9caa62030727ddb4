#pragma once
// Where the pieces of match play stand, world units. The bowl's floor centre
// is the origin. The camera is framed for a portrait phone (1080x1920, aspect
// 9:16): it looks down at 55 degrees from 20 units away with a vertical field
// of view of 50 degrees, so the bowl's rim spans about nine tenths of the
// screen's width in the middle band, leaving the top for the goal row and the
// bottom for the tray, which faces the camera in front of the bowl.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace korvo {
class Camera;
}

namespace korvo::content {

inline constexpr float kMatchCameraPitch = 55.0f;         // degrees below the horizon
inline constexpr float kMatchCameraDistance = 20.0f;      // from the target
inline constexpr float kMatchCameraFieldOfView = 50.0f;   // vertical degrees
inline constexpr float kMatchAspect = 1080.0f / 1920.0f;  // width over height
inline constexpr glm::vec3 kMatchCameraTarget{0.0f, 0.3f, -0.4f};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The match camera's pose (it looks along its +z).
Pose MatchCameraPose();
/// Puts the camera's object at the match pose and sets the camera's field of view.
void PlaceMatchCamera(Camera& camera);

/// Height of the tray's centre on the screen, as a fraction from the bottom.
inline constexpr float kTrayScreenHeight = 0.13f;
/// The tray's pose: low in the match view, turned to face the camera, as far
/// away as a row of slotCount one-unit slots needs to fit the screen's width.
Pose MatchTrayPose(int slotCount = 7);

}  // namespace korvo::content
