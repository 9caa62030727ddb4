#pragma once
// PulseMotion: a gentle breathing of its object's scale while enabled, for
// the one button a screen wants pressed. It scales between 1 and `peak`
// and back on a looping tween; disabling stops it at scale 1.
#include "engine/world/component.h"

namespace korvo::game {

class PulseMotion : public Component {
 public:
  /// Largest uniform scale, and seconds from 1 to it.
  float peak = 1.06f;
  float halfPeriod = 0.55f;
  /// Seconds (scaled) before the first swell, so the pulse follows a scale-in.
  float delay = 0.4f;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace korvo::game
