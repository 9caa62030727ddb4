#pragma once
// The platform's event queue, read by the player once a frame. The desktop
// build reads SDL's queue (sdl_events.cpp); another platform supplies its own
// definition of this one function.
#include <glm/glm.hpp>

#include "engine/core/platform_event.h"

namespace korvo {

/// Takes the next event the engine has a use for; false when none is waiting.
/// windowSize (window pixels) places touches the platform reports as fractions.
bool PollPlatformEvent(glm::ivec2 windowSize, PlatformEvent& out);

}  // namespace korvo
