#pragma once
// SwipeHandTutorial: the hand slides right to rightTo and back left to
// leftTo, with no pause between cycles.
#include <glm/glm.hpp>

#include "game/ui/tutorials/base_hand_tutorial.h"

namespace korvo::game {

class SwipeHandTutorial : public BaseHandTutorial {
 public:
  SwipeHandTutorial() = default;
  SwipeHandTutorial(const SwipeHandTutorial& other)
      : IWindow(other), BaseHandTutorial(other), rightTo(other.rightTo), leftTo(other.leftTo) {}

  /// Anchored positions (canvas units) of the two ends of the swipe.
  glm::vec2 rightTo{200.0f, 0.0f};
  glm::vec2 leftTo{-160.0f, 0.0f};

  /// Also puts the hand back at the origin.
  void SetDefaults() override;

 protected:
  void PlayTutorialAnimation(bool isFirst) override;
};

}  // namespace korvo::game
