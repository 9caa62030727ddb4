#pragma once
// Small shared types of the tween library.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/tween/small_function.h"

namespace korvo {

/// How a looping tween starts its next round.
enum class LoopType : uint8_t {
  Restart,  // jump back to the start value
  Yoyo,     // play backwards to the start, then forwards again
};

/// How a rotation tween reaches its end angles.
enum class RotateMode : uint8_t {
  Fast,       // the shortest way between the two orientations
  Beyond360,  // the Euler angles are interpolated, so 360 degrees is a full turn
};

/// Values travel through the library as four floats (float, vec2, vec3, colour, quat x y z w).
using TweenSetter = SmallFunction<void(const glm::vec4&)>;
using TweenGetter = SmallFunction<glm::vec4()>;
using TweenCallback = SmallFunction<void()>;

/// Identifies a tween slot and the round of its use; a stale key reads as done.
struct TweenKey {
  static constexpr uint32_t kNone = 0xffffffffu;
  uint32_t index = kNone;
  uint32_t generation = 0;
};

}  // namespace korvo
