#pragma once
// AnimationClip: named curves over transform properties of an object or of
// its descendants (found by a "/"-separated path of names), sampled in
// seconds. Clips are data: build them once and share them.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace korvo {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
  float time = 0.0f;  // seconds from the clip's start
  glm::vec3 value{0.0f};
};

struct AnimationCurve {
  std::string path;  // "" animates the animator's own object; "Lid" or "Arm/Hand" a descendant
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // ascending times
  bool smooth = false;         // Catmull-Rom through the keys instead of straight lines

  /// The value at a time (clamped to the first and last key); zero without keys.
  glm::vec3 Evaluate(float time, bool loop, float length) const;
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<AnimationCurve> curves;

  /// The last key time of all curves, in seconds.
  float Length() const;

  /// A closed figure-eight path (a lemniscate) for a local position: width and
  /// height in world units, one lap per period seconds.
  static AnimationCurve FigureEight(std::string path, glm::vec3 center, float width, float height,
                                    float period, int keys = 16);
};

}  // namespace korvo
