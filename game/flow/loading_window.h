#pragma once
// LoadingWindow: the full-screen cover shown while a level or scene loads.
// It starts opaque (the first load of a run never fades it in), fades in from
// transparent when it appears and out to transparent when it disappears,
// blocking input while it is fading out.
#include "engine/routine/routine.h"
#include "game/ui/base_window.h"

namespace korvo::game {

class LoadingWindow : public BaseWindow {
 public:
  /// Length of each fade, seconds of scaled time.
  static constexpr float FADE_DURATION = 0.3f;

  /// Sets the canvas group's alpha (0..1); does nothing without a canvas group.
  void SetCanvasGroupAlpha(float alpha);

 protected:
  /// The framework's initialisation, then fully opaque.
  void Initialize() override;
  void OnPreAppear() override;
  Routine AppearProgress() override;
  void OnPreDisappear() override;
  Routine DisappearProgress() override;

 private:
  /// Tweens the alpha to `alpha` (linear), replacing any fade still running.
  Routine FadeTo(float alpha);
};

}  // namespace korvo::game
