/*
 * Maps progress t to eased progress, with curves that start at 0 and end at 1 apart from rounding.
 * Evaluate selects the formula; elastic curves first have their settings resolved by Elastic, and
 * the three bounce curves are all derived from OutBounce. Nothing is stored between calls.
 * Evaluate does not clamp t, so callers should pass 0 to 1; some curves pin their ends themselves.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace korvo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
  // n is d squared (2.75 * 2.75 = 7.5625), which makes the first parabola reach exactly 1 at t =
  // 1/d.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // Centres t on the arc from 1/d to 2/d. At either edge the offset is 0.5/d, giving 0.25 + 0.75
    // = 1, so neighbouring arcs join; the later arcs work the same way with smaller offsets.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a (>= 1) and period p: the phase s puts the first
// swing's zero crossing at the start.
struct ElasticShape {
  float amplitude;
  float period;
  float phase;
};

ElasticShape Elastic(const EaseShape& shape, float standardPeriod) {
  ElasticShape e{shape.amplitude, shape.period > 0.0f ? shape.period : standardPeriod, 0.0f};
  // Written as a negation so that NaN also falls back to 1. Below 1 the asin in the other branch
  // would be outside its domain; at exactly 1 it would give the same quarter period.
  if (!(e.amplitude > 1.0f)) {
    e.amplitude = 1.0f;
    e.phase = e.period / 4.0f;
  } else {
    e.phase = e.period / kTwoPi * std::asin(1.0f / e.amplitude);
  }
  return e;
}

float InElastic(float t, const ElasticShape& e) {
  // The ends are pinned because the decaying factor is still 2^-10 at t = 0, which would leave a
  // small residue instead of 0.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  t -= 1.0f;
  return -(e.amplitude * std::exp2(10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period));
}

float OutElastic(float t, const ElasticShape& e) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period) + 1.0f;
}

float InOutElastic(float t, const ElasticShape& e) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Maps t to -1..1 with the midpoint at 0. There the wave is -1, so the first half arrives at 0.5
  // and the second starts from -0.5 + 1 = 0.5.
  t = t * 2.0f - 1.0f;
  const float wave = e.amplitude * std::sin((t - e.phase) * kTwoPi / e.period);
  if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * wave;
  return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, const EaseShape& shape) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // The in-out curves double t and run one formula up to the midpoint and another after it.
      // For t = 0.75, t becomes 1.5, then 0.5, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1.0f;
      return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1.0f;
      // An even power loses the sign of the shifted t, so it is subtracted from 1, where the cubic
      // and quintic add.
      return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1.0f;
      return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
      // At t = 0 the power would be 2^-10 rather than 0, hence the explicit end value.
      return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
      return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
    case Ease::InCirc:
      // The root needs t within -1..1; beyond that the result is NaN.
      return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
      t -= 1.0f;
      return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InBack: {
      const float s = shape.overshoot;
      // Negative while t < s / (s + 1), which is the pull backwards. With s = 1, t = 0.25 gives
      // 0.0625 * (0.5 - 1) = -0.03125.
      return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
      const float s = shape.overshoot;
      t -= 1.0f;
      return t * t * ((s + 1.0f) * t + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = shape.overshoot * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
      t -= 2.0f;
      return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InElastic:
      return InElastic(t, Elastic(shape, kDefaultElasticPeriod));
    case Ease::OutElastic:
      return OutElastic(t, Elastic(shape, kDefaultElasticPeriod));
    case Ease::InOutElastic:
      // The longer period applies just to the default; a positive shape.period is used unscaled.
      return InOutElastic(t, Elastic(shape, kDefaultElasticPeriod * 1.5f));
    case Ease::InBounce:
      // OutBounce turned about the point (0.5, 0.5), so the bounces come at the start.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - t * 2.0f));
      return 0.5f * OutBounce(t * 2.0f - 1.0f) + 0.5f;
    // Not a curve; it returns t unchanged, as does a value outside the enum.
    case Ease::Count:
      break;
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  // Indexed by enumerator value, so the order has to follow Ease. Too many names fail to compile,
  // but a missing one would leave an empty name at the end.
  static constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
      "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce"};
  const auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

}  // namespace korvo
