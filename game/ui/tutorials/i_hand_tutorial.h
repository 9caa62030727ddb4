#pragma once
// IHandTutorial: marks the windows that are hand tutorials, so that
// TutorialSystem can pick them out of WindowSystem's registry.
#include "game/ui/i_window.h"

namespace korvo::game {

// Virtual, so that a tutorial is one IWindow however it is reached.
class IHandTutorial : public virtual IWindow {};

}  // namespace korvo::game
