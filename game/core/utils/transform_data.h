/*
 * Holds a pose as plain values, alone or with either one forward ray or three direction vectors.
 * The two richer structs embed TransformData and keep their directions in separate public fields,
 * so changing one part does not update the others. TransformExtentions fills them from a live
 * Transform; the constructors also accept values from elsewhere.
 */
#pragma once
// Snapshots of a transform's pose, optionally with its directions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ray.h"

namespace korvo {
// A forward declaration is enough, since the functions below take Transform only by reference.
class Transform;
}

namespace korvo::game {

// There are no setters: a pose changes only by assigning a whole new TransformData. A default one
// is the identity pose.
struct TransformData {
  TransformData() = default;
  TransformData(glm::vec3 position, glm::quat rotation, glm::vec3 scale)
      : position_(position), rotation_(rotation), scale_(scale) {}
  glm::vec3 Position() const { return position_; }
  glm::quat Rotation() const { return rotation_; }
  glm::vec3 Scale() const { return scale_; }

 private:
  glm::vec3 position_{0.0f};
  // The constructor takes w first, so this is the identity rotation.
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
};

struct TransformDataWithDirection {
  TransformDataWithDirection() = default;
  // The ray is stored as given: its origin need not match the data's position, and its direction
  // is not normalised here.
  TransformDataWithDirection(TransformData data, Ray directionRay) : transformData(data), ray(directionRay) {}
  /// The ray starts at the data's position along forward (normalised).
  TransformDataWithDirection(TransformData data, glm::vec3 forward)
      : transformData(data), ray{data.Position(), SafeNormal(forward)} {}
  TransformDataWithDirection(glm::vec3 position, glm::quat rotation, glm::vec3 localScale, Ray directionRay)
      : transformData(position, rotation, localScale), ray(directionRay) {}
  TransformDataWithDirection(glm::vec3 position, glm::quat rotation, glm::vec3 localScale, glm::vec3 forward)
      : TransformDataWithDirection(TransformData(position, rotation, localScale), forward) {}

  TransformData transformData;
  Ray ray;

 private:
  // Unit vector along v: (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). A zero vector gives +Z,
  // since dividing by its length would yield NaN.
  static glm::vec3 SafeNormal(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
  }
};

struct TransformDataWithDirections {
  TransformDataWithDirections() = default;
  // Unlike the forward vector of the struct above, these directions are stored without
  // normalising.
  TransformDataWithDirections(TransformData data, glm::vec3 upDirection, glm::vec3 rightDirection,
                              glm::vec3 forwardDirection)
      : transformData(data), up(upDirection), right(rightDirection), forward(forwardDirection) {}
  TransformDataWithDirections(glm::vec3 position, glm::quat rotation, glm::vec3 localScale,
                              glm::vec3 upDirection, glm::vec3 rightDirection, glm::vec3 forwardDirection)
      : TransformDataWithDirections(TransformData(position, rotation, localScale), upDirection,
                                    rightDirection, forwardDirection) {}

  TransformData transformData;
  // The defaults are the unrotated axes, matching the identity rotation of a default
  // transformData.
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

/// Snapshots of a transform: world or local pose, local or accumulated (lossy) scale, world directions.
struct TransformExtentions {
  static TransformData GetTransformData(const Transform& transform);
  static TransformData GetLocalTransformData(const Transform& transform);
  static TransformData GetTransformDataWithLossyScale(const Transform& transform);
  static TransformDataWithDirection GetTransformDataWithDirection(const Transform& transform);
  static TransformDataWithDirection GetLocalTransformDataWithDirection(const Transform& transform);
  static TransformDataWithDirection GetTransformDataWithDirectionAndLossyScale(const Transform& transform);
  static TransformDataWithDirections GetTransformDataWithDirections(const Transform& transform);
  static TransformDataWithDirections GetLocalTransformDataWithDirections(const Transform& transform);
  static TransformDataWithDirections GetTransformDataWithDirectionsAndLossyScale(const Transform& transform);
};

}  // namespace korvo::game
