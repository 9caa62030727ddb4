/*
 * Starts the hide, then sets a flag that nothing here resets.
 */
#include "game/ui/tutorials/dismissible_hand_tutorial.h"

namespace korvo::game {

void DismissibleHandTutorial::Dissapear() {
  Disappear(std::nullopt, std::nullopt, false);
  isDissappered = true;
}

}  // namespace korvo::game
