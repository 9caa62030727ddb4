#pragma once
// ThreeDSoundSettings: the three-dimensional settings of an object's own
// audio source, authored with its AudioableData. A plain record.
#include "engine/audio/rolloff_curve.h"

namespace korvo::game {

class ThreeDSoundSettings {
 public:
  float dopplerLevel = 1.0f;
  /// Degrees, 0..360.
  float spread = 0.0f;
  AudioRolloffMode volumeRolloff = AudioRolloffMode::Custom;
  /// World units.
  float distanceMin = 1.0f;
  float distanceMax = 500.0f;
  /// Volume over normalised distance; used when volumeRolloff is Custom.
  RolloffCurve distanceCurve = RolloffCurve::FallingLinearly();

  float DopplerLevel() const { return dopplerLevel; }
  float Spread() const { return spread; }
  AudioRolloffMode VolumeRolloff() const { return volumeRolloff; }
  float DistanceMin() const { return distanceMin; }
  float DistanceMax() const { return distanceMax; }
  const RolloffCurve& DistanceCurve() const { return distanceCurve; }
};

}  // namespace korvo::game
