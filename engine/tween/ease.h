#pragma once
// Easing curves: map the normalised time of a tween (0..1) to its progress.
// The set is the classic Penner family; Back and Elastic take parameters.
#include <cstdint>
#include <string_view>

namespace korvo {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

/// The ease a tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Back's standard overshoot (about 10% past the end).
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Elastic's standard period, as a fraction of the tween (InOut uses 1.5x).
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// Shape parameters of the parametric curves; the others ignore them.
struct EaseShape {
  /// Back: how far it swings past the ends (1.70158 is the classic 10%).
  float overshoot = kDefaultOvershoot;
  /// Elastic: amplitude of the swing, 1 or more (smaller counts as 1).
  float amplitude = 1.0f;
  /// Elastic: oscillation period as a fraction of the tween; 0 picks the standard one.
  float period = 0.0f;
};

/// Progress at normalised time t (usually 0..1; 0 maps to 0 and 1 to 1).
float Evaluate(Ease ease, float t, const EaseShape& shape = {});

/// The curve's name as written in code ("OutQuad"); "?" for an out-of-range value.
std::string_view EaseName(Ease ease);

}  // namespace korvo
