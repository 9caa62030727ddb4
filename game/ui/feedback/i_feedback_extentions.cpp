/*
 * Converts a 3D scene point for the fluent position setter; without a camera system the point
 * passes through unchanged.
 */
#include "game/ui/feedback/i_feedback_extentions.h"

#include "game/core/korvo.h"
#include "game/device/camera_system.h"

namespace korvo::game::feedback_detail {

glm::vec3 ToUIWorldPoint(const glm::vec3& appearWorldPosition) {
  CameraSystem* cameras = Korvo::GetSystem<CameraSystem>();
  return cameras ? cameras->FromMainWorldPointToUIWorldPoint(appearWorldPosition) : appearWorldPosition;
}

}  // namespace korvo::game::feedback_detail
