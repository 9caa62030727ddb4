/*
 * Samples a volume curve by cubic Hermite interpolation between the two keys around the requested
 * time, holding the end values outside them.
 */
#include "engine/audio/rolloff_curve.h"

#include <cstddef>

namespace korvo {

float RolloffCurve::Evaluate(float time) const {
  if (keys.empty()) return 1.0f;
  // Written as a negation so that a NaN time also takes the first value.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < time) ++i;
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Tangents are slopes per unit of time, so span scales them to the segment. The default curve
  // gives 0.84375 at 0.25.
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
         (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

}  // namespace korvo
