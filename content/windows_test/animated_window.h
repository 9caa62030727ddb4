#pragma once
// AnimatedWindow: a window of the framework test scene that fades, slides
// or pops in and out, so that every level of a nested tree shows its own
// animation.
#include "engine/routine/routine.h"
#include "game/ui/base_window.h"

namespace korvo::content {

enum class WindowAnimation {
  Fade,   // canvas group alpha 0 <-> 1
  Slide,  // anchored position from `offset` (canvas units) to where it was authored
  Pop,    // scale 0 <-> 1 with an overshoot
};

class AnimatedWindow : public game::BaseWindow {
 public:
  WindowAnimation animation = WindowAnimation::Fade;
  /// Seconds (scaled time) of each way.
  float duration = 0.4f;
  /// Seconds before the appear animation starts (staggers siblings).
  float appearDelay = 0.0f;
  /// Where a slide starts and ends, relative to the authored position (canvas units).
  glm::vec2 offset{0.0f, -1400.0f};

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  Routine AppearProgress() override;
  void OnPreDisappear() override;
  Routine DisappearProgress() override;

 private:
  /// Puts the object where an appearance starts.
  void ApplyHiddenPose();
  void KillTweens();
  glm::vec2 shownPosition_{0.0f};
};

}  // namespace korvo::content
