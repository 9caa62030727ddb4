#pragma once
// DismissibleHandTutorial: a tutorial without a loop of its own that content
// dismisses with Dissapear (a button on its card). IsDissappered tells the
// waiting goal row that the player has seen it; it stays set for the rest of
// the run, also when the pooled copy is shown again.
#include "game/ui/tutorials/base_hand_tutorial.h"

namespace korvo::game {

class DismissibleHandTutorial : public BaseHandTutorial {
 public:
  DismissibleHandTutorial() = default;
  /// A copy starts not yet dismissed.
  DismissibleHandTutorial(const DismissibleHandTutorial& other) : IWindow(other), BaseHandTutorial(other) {}

  bool IsDissappered() const { return isDissappered; }
  /// Starts hiding the tutorial and marks it dismissed.
  void Dissapear();

 protected:
  void PlayTutorialAnimation(bool /*isFirst*/) override {}

 private:
  bool isDissappered = false;
};

}  // namespace korvo::game
