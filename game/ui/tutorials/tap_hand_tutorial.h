#pragma once
// TapHandTutorial: the hand presses down (to 0.8 scale) and lifts again while
// a ring grows under it. With the defaults the first cycle lasts 2.4 s and
// every later one 2.9 s (a 0.5 s pause first).
#include "game/ui/tutorials/base_hand_tutorial.h"

namespace korvo::game {

class TapHandTutorial : public BaseHandTutorial {
 public:
  TapHandTutorial() = default;
  TapHandTutorial(const TapHandTutorial& other)
      : IWindow(other),
        BaseHandTutorial(other),
        tapRectTransform(other.tapRectTransform),
        tapImage(other.tapImage) {}

  /// The tap ring's rectangle and picture.
  Ref<::korvo::RectTransform> tapRectTransform;
  Ref<Image> tapImage;

  /// Also shrinks the ring to nothing.
  void SetDefaults() override;

 protected:
  void PlayTutorialAnimation(bool isFirst) override;

 private:
  /// The ring's picture to alpha, as one of the tutorial's tweens.
  void FadeRing(float alpha, float seconds);
};

}  // namespace korvo::game
