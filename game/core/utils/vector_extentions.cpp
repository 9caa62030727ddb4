/*
 * Limits a rotation axis by axis, working on its components divided by w.
 */
#include "game/core/utils/vector_extentions.h"

#include <cmath>

#include "engine/core/log.h"

namespace korvo::game {
namespace {

// component is the tangent of half the axis angle: 1 means 90 degrees, and with a maximum of 45
// the result is tan(22.5 degrees), about 0.414.
float ClampAxis(float component, float minimum, float maximum) {
  float degrees = glm::degrees(2.0f * std::atan(component));
  degrees = glm::clamp(degrees, minimum, maximum);
  return std::tan(glm::radians(degrees) * 0.5f);
}

}  // namespace

glm::quat QuaternionExtentions::ClampRotation(glm::quat q, glm::vec3 boundsMin, glm::vec3 boundsMax) {
  if (q.w == 0.0f) {
    Log::Error("QuaternionExtentions.ClampRotation: w is 0, the rotation is returned unchanged");
    return q;
  }
  // q and -q are the same rotation, and the division gives both the same x, y and z.
  const float x = q.x / q.w, y = q.y / q.w, z = q.z / q.w;
  return glm::quat(1.0f, ClampAxis(x, boundsMin.x, boundsMax.x), ClampAxis(y, boundsMin.y, boundsMax.y),
                   ClampAxis(z, boundsMin.z, boundsMax.z));
}

}  // namespace korvo::game
