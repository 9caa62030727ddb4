#pragma once
// The platform's haptics back end: a game controller's rumble on the
// desktop (haptics_backend_desktop.cpp), the browser's vibration on the web.
#include <memory>

#include "engine/platform/haptics.h"

namespace korvo {

std::unique_ptr<HapticsBackend> MakePlatformHaptics(bool headless);

}  // namespace korvo
