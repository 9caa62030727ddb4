#pragma once
// CameraMovementTutorial: shows how to move the camera on the first levels;
// the first touch on the scene once it is visible ends it.
#include "game/ui/tutorials/dismissible_hand_tutorial.h"

namespace korvo::game {

class CameraMovementTutorial : public DismissibleHandTutorial {};

}  // namespace korvo::game
