#pragma once
// EaseFunctionHelper: Robert Penner's easing equations. Each curve has two
// forms: f(value) maps 0..1 to 0..1, and f(start, end, value) returns
// start + (end - start) * f(value). Values outside 0..1 are not clamped,
// except by Linear and Spring. Back overshoots by 1.70158 (in-out: x 1.525);
// Elastic has period 0.3, phase 0.075 and amplitude end - start; Bounce uses
// the standard 7.5625 / 2.75 segments. Expo returns its ends exactly at 0 and 1.
#include <glm/glm.hpp>

namespace korvo::game {

struct EaseFunctionHelper {
  static float EaseInQuad(float value);
  static float EaseInQuad(float start, float end, float value);
  static float EaseOutQuad(float value);
  static float EaseOutQuad(float start, float end, float value);
  static float EaseInOutQuad(float value);
  static float EaseInOutQuad(float start, float end, float value);
  static float EaseInCubic(float value);
  static float EaseInCubic(float start, float end, float value);
  static float EaseOutCubic(float value);
  static float EaseOutCubic(float start, float end, float value);
  static float EaseInOutCubic(float value);
  static float EaseInOutCubic(float start, float end, float value);
  static float EaseInQuart(float value);
  static float EaseInQuart(float start, float end, float value);
  static float EaseOutQuart(float value);
  static float EaseOutQuart(float start, float end, float value);
  static float EaseInOutQuart(float value);
  static float EaseInOutQuart(float start, float end, float value);
  static float EaseInQuint(float value);
  static float EaseInQuint(float start, float end, float value);
  static float EaseOutQuint(float value);
  static float EaseOutQuint(float start, float end, float value);
  static float EaseInOutQuint(float value);
  static float EaseInOutQuint(float start, float end, float value);
  static float EaseInSine(float value);
  static float EaseInSine(float start, float end, float value);
  static float EaseOutSine(float value);
  static float EaseOutSine(float start, float end, float value);
  static float EaseInOutSine(float value);
  static float EaseInOutSine(float start, float end, float value);
  static float EaseInExpo(float value);
  static float EaseInExpo(float start, float end, float value);
  static float EaseOutExpo(float value);
  static float EaseOutExpo(float start, float end, float value);
  static float EaseInOutExpo(float value);
  static float EaseInOutExpo(float start, float end, float value);
  static float EaseInCirc(float value);
  static float EaseInCirc(float start, float end, float value);
  static float EaseOutCirc(float value);
  static float EaseOutCirc(float start, float end, float value);
  static float EaseInOutCirc(float value);
  static float EaseInOutCirc(float start, float end, float value);
  static float EaseInBounce(float value);
  static float EaseInBounce(float start, float end, float value);
  static float EaseOutBounce(float value);
  static float EaseOutBounce(float start, float end, float value);
  static float EaseInOutBounce(float value);
  static float EaseInOutBounce(float start, float end, float value);
  static float EaseInBack(float value);
  static float EaseInBack(float start, float end, float value);
  static float EaseOutBack(float value);
  static float EaseOutBack(float start, float end, float value);
  static float EaseInOutBack(float value);
  static float EaseInOutBack(float start, float end, float value);
  static float EaseInElastic(float value);
  static float EaseInElastic(float start, float end, float value);
  static float EaseOutElastic(float value);
  static float EaseOutElastic(float start, float end, float value);
  static float EaseInOutElastic(float value);
  static float EaseInOutElastic(float start, float end, float value);

  /// Per component, on vectors.
  static glm::vec3 EaseInSine(glm::vec3 start, glm::vec3 end, float value);
  static glm::vec3 EaseOutSine(glm::vec3 start, glm::vec3 end, float value);
  static glm::vec3 EaseOutCirc(glm::vec3 start, glm::vec3 end, float value);

  /// value clamped to [0, 1].
  static float Linear(float value);
  static float Linear(float start, float end, float value);
  /// Angles in degrees, the short way around the circle.
  static float Slerp(float start, float end, float value);
  /// Returns value.
  static float Slerp(float value);
  /// A springy approach to end; value clamped to [0, 1].
  static float Spring(float value);
  static float Spring(float start, float end, float value);
  /// A decaying wobble around 0: 0 at value 0 and 1.
  static float Punch(float amplitude, float value);
};

}  // namespace korvo::game
