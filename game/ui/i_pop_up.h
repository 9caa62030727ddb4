#pragma once
// IPopUp: a window that closes when its background is tapped.
#include "game/ui/i_window.h"

namespace korvo::game {

// Virtual, so that a pop-up is one IWindow however it is reached.
class IPopUp : public virtual IWindow {
 public:
  virtual void OnBackgroundTap() = 0;
};

}  // namespace korvo::game
