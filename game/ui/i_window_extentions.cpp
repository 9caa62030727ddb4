/*
 * Forwards show and hide requests to a window and ignores null, so a failed create can be passed
 * straight in.
 */
#include "game/ui/i_window_extentions.h"

namespace korvo::game {

void IWindowExtentions::Show(IWindow* window, std::optional<float> delay, std::optional<float> duration) {
  if (window) window->Appear(delay, duration);
}

void IWindowExtentions::Hide(IWindow* window, std::optional<float> delay, std::optional<float> duration) {
  if (window) window->Disappear(delay, duration, false);
}

}  // namespace korvo::game
