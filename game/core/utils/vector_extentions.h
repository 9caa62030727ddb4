#pragma once
// Vector and rotation helpers; all return new values.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace korvo::game {

struct Vector2Extentions {
  /// (x, y, 0).
  static glm::vec3 GetVector3AsXY(glm::vec2 v) { return {v.x, v.y, 0.0f}; }
  /// (x, 0, y).
  static glm::vec3 GetVector3AsXZ(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
  static float GetMin(glm::vec2 v) { return glm::min(v.x, v.y); }
  static float GetMax(glm::vec2 v) { return glm::max(v.x, v.y); }
  /// True when min(x, y) <= value <= max(x, y).
  static bool IsInBetween(glm::vec2 v, float value) { return GetMin(v) <= value && value <= GetMax(v); }
};

struct Vector3Extentions {
  static glm::vec2 GetVector2AsXY(glm::vec3 v) { return {v.x, v.y}; }
  static glm::vec2 GetVector2AsXZ(glm::vec3 v) { return {v.x, v.z}; }
  static glm::vec3 ZeroX(glm::vec3 v) { return {0.0f, v.y, v.z}; }
  static glm::vec3 ZeroY(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
  static glm::vec3 ZeroZ(glm::vec3 v) { return {v.x, v.y, 0.0f}; }
  static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
  static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
};

struct QuaternionExtentions {
  /// Clamps each axis angle (degrees, 2 * atan of the w-normalised component)
  /// to [boundsMin, boundsMax]; the result has w = 1 and is not normalised.
  /// A zero w is logged and the rotation returned unchanged.
  static glm::quat ClampRotation(glm::quat q, glm::vec3 boundsMin, glm::vec3 boundsMax);
};

}  // namespace korvo::game
