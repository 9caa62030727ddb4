/*
 * Serves device requests through SDL: a processor count of at least 1, screensaver suppression,
 * and touches without synthetic mouse events.
 */
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/platform/device.h"

namespace korvo::device {

int ProcessorCount() { return std::max(1, SDL_GetCPUCount()); }

void KeepScreenAwake() {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_DisableScreenSaver();
}

void DeliverTouchesOnlyAsTouches() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }

}  // namespace korvo::device
