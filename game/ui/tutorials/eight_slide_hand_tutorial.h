#pragma once
// EightSlideHandTutorial: the hand draws a figure eight. The path is an
// animation clip of the template's animator (trigger "Hand"), which also
// repeats it; one lap takes `duration` seconds for a clip of one second.
#include "engine/render/animator.h"
#include "game/ui/tutorials/base_hand_tutorial.h"

namespace korvo::game {

class EightSlideHandTutorial : public BaseHandTutorial {
 public:
  EightSlideHandTutorial() = default;
  /// The animator cache belongs to one live copy.
  EightSlideHandTutorial(const EightSlideHandTutorial& other) : IWindow(other), BaseHandTutorial(other) {}

  /// Also puts the animator back at its start.
  void SetDefaults() override;

 protected:
  void PlayTutorialAnimation(bool isFirst) override;

 private:
  /// The first active animator on the object or below it, looked up on first use.
  Animator* animator();

  Ref<Animator> _animator;
};

}  // namespace korvo::game
