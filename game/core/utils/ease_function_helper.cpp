/*
 * Evaluates easing curves in closed form from the arguments alone, so calls share no state and can
 * come in any order. The one-argument overloads forward to the ranged ones, and the vector
 * overloads apply a ranged one per component. The ranged Ease curves on floats run end -= start,
 * after which end means the distance to cover and start is added back once at the end. In-out
 * curves other than sine and bounce double value to 0..2 and join two halves at 1.
 */
#include "game/core/utils/ease_function_helper.h"

#include <cmath>

namespace korvo::game {

// The argument count picks the overload, so these forward to the ranged forms rather than calling
// themselves.
float EaseFunctionHelper::EaseInQuad(float value) { return EaseInQuad(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutQuad(float value) { return EaseOutQuad(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutQuad(float value) { return EaseInOutQuad(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInCubic(float value) { return EaseInCubic(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutCubic(float value) { return EaseOutCubic(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutCubic(float value) { return EaseInOutCubic(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInQuart(float value) { return EaseInQuart(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutQuart(float value) { return EaseOutQuart(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutQuart(float value) { return EaseInOutQuart(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInQuint(float value) { return EaseInQuint(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutQuint(float value) { return EaseOutQuint(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutQuint(float value) { return EaseInOutQuint(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInSine(float value) { return EaseInSine(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutSine(float value) { return EaseOutSine(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutSine(float value) { return EaseInOutSine(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInExpo(float value) { return EaseInExpo(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutExpo(float value) { return EaseOutExpo(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutExpo(float value) { return EaseInOutExpo(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInCirc(float value) { return EaseInCirc(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutCirc(float value) { return EaseOutCirc(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutCirc(float value) { return EaseInOutCirc(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInBounce(float value) { return EaseInBounce(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutBounce(float value) { return EaseOutBounce(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutBounce(float value) { return EaseInOutBounce(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInBack(float value) { return EaseInBack(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutBack(float value) { return EaseOutBack(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutBack(float value) { return EaseInOutBack(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInElastic(float value) { return EaseInElastic(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseOutElastic(float value) { return EaseOutElastic(0.0f, 1.0f, value); }
float EaseFunctionHelper::EaseInOutElastic(float value) { return EaseInOutElastic(0.0f, 1.0f, value); }

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
// Shared by the elastic curves and Punch, so a change alters the wobble of both.
constexpr float kElasticPeriod = 0.3f;
float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
}  // namespace

float EaseFunctionHelper::EaseInQuad(float start, float end, float value) {
  end -= start;
  return end * value * value + start;
}
float EaseFunctionHelper::EaseOutQuad(float start, float end, float value) {
  end -= start;
  // Equals 1 - (1 - value)^2 of the distance: value 0.5 gives 0.75.
  return -end * value * (value - 2.0f) + start;
}
float EaseFunctionHelper::EaseInOutQuad(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * value * value + start;
  value -= 1.0f;
  // Input 0.75 was doubled to 1.5 and is now 0.5, which gives 0.875. At the midpoint both branches
  // give 0.5, so the curve has no jump.
  return -end * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float EaseFunctionHelper::EaseInCubic(float start, float end, float value) {
  end -= start;
  return end * value * value * value + start;
}
float EaseFunctionHelper::EaseOutCubic(float start, float end, float value) {
  value -= 1.0f;
  end -= start;
  // The shifted value runs from -1 to 0 and an odd power keeps its sign, so adding 1 climbs from 0
  // to 1: input 0.5 gives -0.125 + 1 = 0.875.
  return end * (value * value * value + 1.0f) + start;
}
float EaseFunctionHelper::EaseInOutCubic(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * value * value * value + start;
  // Shifting by 2 puts the second half on -1..0, so the cube ends at 0: input 0.75 becomes -0.5
  // and gives 0.5 * (-0.125 + 2) = 0.9375.
  value -= 2.0f;
  return end * 0.5f * (value * value * value + 2.0f) + start;
}

float EaseFunctionHelper::EaseInQuart(float start, float end, float value) {
  end -= start;
  return end * value * value * value * value + start;
}
float EaseFunctionHelper::EaseOutQuart(float start, float end, float value) {
  value -= 1.0f;
  end -= start;
  // An even power drops the sign of the shifted value, hence the negated distance and the - 1
  // where the cubic form has + 1. Input 0.5 gives 1 - 0.0625 = 0.9375.
  return -end * (value * value * value * value - 1.0f) + start;
}
float EaseFunctionHelper::EaseInOutQuart(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * value * value * value * value + start;
  value -= 2.0f;
  return -end * 0.5f * (value * value * value * value - 2.0f) + start;
}

float EaseFunctionHelper::EaseInQuint(float start, float end, float value) {
  end -= start;
  return end * value * value * value * value * value + start;
}
float EaseFunctionHelper::EaseOutQuint(float start, float end, float value) {
  value -= 1.0f;
  end -= start;
  return end * (value * value * value * value * value + 1.0f) + start;
}
float EaseFunctionHelper::EaseInOutQuint(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * value * value * value * value * value + start;
  value -= 2.0f;
  return end * 0.5f * (value * value * value * value * value + 2.0f) + start;
}

float EaseFunctionHelper::EaseInSine(float start, float end, float value) {
  end -= start;
  return -end * std::cos(value * (kPi * 0.5f)) + end + start;
}
float EaseFunctionHelper::EaseOutSine(float start, float end, float value) {
  end -= start;
  return end * std::sin(value * (kPi * 0.5f)) + start;
}
float EaseFunctionHelper::EaseInOutSine(float start, float end, float value) {
  end -= start;
  // The cosine falls from 1 to -1 over half a turn, so halving the difference spans 0..1 without a
  // branch; input 0.25 gives about 0.146.
  return -end * 0.5f * (std::cos(kPi * value) - 1.0f) + start;
}

float EaseFunctionHelper::EaseInExpo(float start, float end, float value) {
  // The power alone would still leave 2^-10, about 0.001 of the distance, at value 0.
  if (value == 0.0f) return start;
  end -= start;
  return end * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
}
float EaseFunctionHelper::EaseOutExpo(float start, float end, float value) {
  // Has to precede end -= start, while end is still the target; the formula alone stops at about
  // 0.999 of the distance.
  if (value == 1.0f) return end;
  end -= start;
  return end * (-std::pow(2.0f, -10.0f * value) + 1.0f) + start;
}
float EaseFunctionHelper::EaseInOutExpo(float start, float end, float value) {
  if (value == 0.0f) return start;
  if (value == 1.0f) return end;
  value /= 0.5f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
  value -= 1.0f;
  return end * 0.5f * (-std::pow(2.0f, -10.0f * value) + 2.0f) + start;
}

float EaseFunctionHelper::EaseInCirc(float start, float end, float value) {
  end -= start;
  // The root needs value within -1..1 and is NaN beyond that. Input 0.6 gives 1 - 0.8 = 0.2.
  return -end * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}
float EaseFunctionHelper::EaseOutCirc(float start, float end, float value) {
  value -= 1.0f;
  end -= start;
  return end * std::sqrt(1.0f - value * value) + start;
}
float EaseFunctionHelper::EaseInOutCirc(float start, float end, float value) {
  value /= 0.5f;
  end -= start;
  if (value < 1.0f) return -end * 0.5f * (std::sqrt(1.0f - value * value) - 1.0f) + start;
  value -= 2.0f;
  return end * 0.5f * (std::sqrt(1.0f - value * value) + 1.0f) + start;
}

// Four parabolas of equal steepness, 7.5625 = 2.75^2, meet at height 1 on the segment boundaries.
// The later three bottom out at 0.75, 0.9375 and 0.984375, so the bounces shrink. Input 0.5 falls
// in the second: 0.5 - 1.5 / 2.75 is about -0.045, which gives 0.765625.
float EaseFunctionHelper::EaseOutBounce(float start, float end, float value) {
  end -= start;
  if (value < 1.0f / 2.75f) return end * (7.5625f * value * value) + start;
  if (value < 2.0f / 2.75f) {
    value -= 1.5f / 2.75f;
    return end * (7.5625f * value * value + 0.75f) + start;
  }
  if (value < 2.5f / 2.75f) {
    value -= 2.25f / 2.75f;
    return end * (7.5625f * value * value + 0.9375f) + start;
  }
  value -= 2.625f / 2.75f;
  return end * (7.5625f * value * value + 0.984375f) + start;
}
float EaseFunctionHelper::EaseInBounce(float start, float end, float value) {
  end -= start;
  // Mirrors the out curve in both time and height. It passes 0 as start because the offset is
  // added here; input 0.5 gives 1 - 0.765625 = 0.234375.
  return end - EaseOutBounce(0.0f, end, 1.0f - value) + start;
}
float EaseFunctionHelper::EaseInOutBounce(float start, float end, float value) {
  end -= start;
  if (value < 0.5f) return EaseInBounce(0.0f, end, value * 2.0f) * 0.5f + start;
  return EaseOutBounce(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

float EaseFunctionHelper::EaseInBack(float start, float end, float value) {
  end -= start;
  const float s = kBackOvershoot;
  // The bracket is negative until value reaches s / (s + 1), about 0.63, so the curve first backs
  // away from the target, by up to about 10% of the distance.
  return end * value * value * ((s + 1.0f) * value - s) + start;
}
float EaseFunctionHelper::EaseOutBack(float start, float end, float value) {
  const float s = kBackOvershoot;
  end -= start;
  value -= 1.0f;
  return end * (value * value * ((s + 1.0f) * value + s) + 1.0f) + start;
}
float EaseFunctionHelper::EaseInOutBack(float start, float end, float value) {
  // Each half covers only half the distance, so the larger factor is what keeps the dip at about
  // 10% of the whole.
  const float s = kBackOvershoot * 1.525f;
  end -= start;
  value /= 0.5f;
  if (value < 1.0f) return end * 0.5f * (value * value * ((s + 1.0f) * value - s)) + start;
  value -= 2.0f;
  return end * 0.5f * (value * value * ((s + 1.0f) * value + s) + 2.0f) + start;
}

float EaseFunctionHelper::EaseInElastic(float start, float end, float value) {
  end -= start;
  if (value == 0.0f) return start;
  // end already holds the distance here, so the target is start + end.
  if (value == 1.0f) return start + end;
  // A shift of a quarter period puts the sine at -1 when the exponent is 0; the leading minus
  // turns that into the full distance.
  const float p = kElasticPeriod, s = p / 4.0f, a = end;
  value -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * value) * std::sin((value - s) * (2.0f * kPi) / p)) + start;
}
float EaseFunctionHelper::EaseOutElastic(float start, float end, float value) {
  end -= start;
  if (value == 0.0f) return start;
  if (value == 1.0f) return start + end;
  const float p = kElasticPeriod, s = p / 4.0f, a = end;
  // The swing around the target halves with every 0.1 of value: input 0.1 gives 1 + 0.5 * 0.5 =
  // 1.25, a quarter past the end.
  return a * std::pow(2.0f, -10.0f * value) * std::sin((value - s) * (2.0f * kPi) / p) + end + start;
}
float EaseFunctionHelper::EaseInOutElastic(float start, float end, float value) {
  end -= start;
  if (value == 0.0f) return start;
  value /= 0.5f;
  // value is doubled by now, so 2 marks the end of the curve.
  if (value == 2.0f) return start + end;
  const float p = kElasticPeriod, s = p / 4.0f, a = end;
  value -= 1.0f;
  if (value < 0.0f)
    return -0.5f * (a * std::pow(2.0f, 10.0f * value) * std::sin((value - s) * (2.0f * kPi) / p)) + start;
  // The swing is largest at the midpoint, where both branches give half the distance; from there
  // it dies down towards the target.
  return a * std::pow(2.0f, -10.0f * value) * std::sin((value - s) * (2.0f * kPi) / p) * 0.5f + end + start;
}

glm::vec3 EaseFunctionHelper::EaseInSine(glm::vec3 start, glm::vec3 end, float value) {
  // The components share one value and so one fraction of the way, which keeps the point on the
  // straight line from start to end.
  return {EaseInSine(start.x, end.x, value), EaseInSine(start.y, end.y, value),
          EaseInSine(start.z, end.z, value)};
}
glm::vec3 EaseFunctionHelper::EaseOutSine(glm::vec3 start, glm::vec3 end, float value) {
  return {EaseOutSine(start.x, end.x, value), EaseOutSine(start.y, end.y, value),
          EaseOutSine(start.z, end.z, value)};
}
glm::vec3 EaseFunctionHelper::EaseOutCirc(glm::vec3 start, glm::vec3 end, float value) {
  return {EaseOutCirc(start.x, end.x, value), EaseOutCirc(start.y, end.y, value),
          EaseOutCirc(start.z, end.z, value)};
}

float EaseFunctionHelper::Linear(float value) { return Linear(0.0f, 1.0f, value); }
float EaseFunctionHelper::Linear(float start, float end, float value) {
  return start + (end - start) * Clamp01(value);
}

float EaseFunctionHelper::Slerp(float value) { return value; }
float EaseFunctionHelper::Slerp(float start, float end, float value) {
  const float d = end - start;
  // Going from 350 to 10 is a difference of -340, so the angle climbs by 20 instead and ends at
  // 370. The result is not wrapped back into 0..360, and only one full turn is corrected, so both
  // angles should lie within the same turn.
  if (d < -180.0f) return start + ((360.0f - start) + end) * value;
  if (d > 180.0f) return start - ((360.0f - end) + start) * value;
  return start + d * value;
}

float EaseFunctionHelper::Spring(float value) { return Spring(0.0f, 1.0f, value); }
float EaseFunctionHelper::Spring(float start, float end, float value) {
  // Above 1 the base 1 - value below would be negative, and its fractional power NaN.
  value = Clamp01(value);
  // The sine term fades out as value nears 1 and the last factor falls from 2.2 to 1, so s is 0 at
  // 0 and 1 at 1. In between it can pass 1: value 0.5 gives about 1.05.
  const float s =
      (std::sin(value * kPi * (0.2f + 2.5f * value * value * value)) * std::pow(1.0f - value, 2.2f) + value) *
      (1.0f + 1.2f * (1.0f - value));
  return start + (end - start) * s;
}

float EaseFunctionHelper::Punch(float amplitude, float value) {
  // At 1 the formula would still leave a remainder of just under 0.001 of the amplitude, so the
  // exit makes the wobble end exactly at rest. The first peak comes near a quarter period:
  // amplitude 10 at value 0.075 gives about 5.9.
  if (value == 0.0f || value == 1.0f) return 0.0f;
  return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * (2.0f * kPi) / kElasticPeriod);
}

}  // namespace korvo::game
