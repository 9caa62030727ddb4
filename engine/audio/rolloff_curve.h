#pragma once
// A curve of volume over normalised distance (0 at the minimum distance, 1 at
// the maximum), as authored for a source's custom roll-off. Stored and copied
// with the source; the mixer does not place sounds in space.
#include <vector>

namespace korvo {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< slope arriving at the key
  float outTangent = 0.0f;  ///< slope leaving the key
  bool operator==(const CurveKey&) const = default;
};

struct RolloffCurve {
  std::vector<CurveKey> keys;  ///< in ascending time

  /// The default custom roll-off: 1 at distance 0 falling to 0 at the maximum, flat tangents.
  static RolloffCurve FallingLinearly() { return {{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}}; }
  /// Hermite interpolation between keys; clamped outside them; 1 without keys.
  float Evaluate(float time) const;
  bool operator==(const RolloffCurve&) const = default;
};

}  // namespace korvo
