#pragma once
// The one place that reads SDL's events: the translation into PlatformEvent.
// Only the desktop platform's own files and its tests include this header.
#include <SDL2/SDL_events.h>

#include <glm/glm.hpp>

#include "engine/core/platform_event.h"

namespace korvo {

/// Translates one SDL event; false for events the engine has no use for.
/// windowSize (window pixels) turns SDL's touch fractions into window pixels.
bool TranslateSdlEvent(const SDL_Event& event, glm::ivec2 windowSize, PlatformEvent& out);

}  // namespace korvo
