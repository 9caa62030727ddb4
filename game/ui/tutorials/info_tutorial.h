#pragma once
// InfoTutorial: an information card, shown on the first level; the goal row
// waits for IsDissappered before it goes on.
#include "game/ui/tutorials/dismissible_hand_tutorial.h"

namespace korvo::game {

class InfoTutorial : public DismissibleHandTutorial {};

}  // namespace korvo::game
