/*
 * Supplies the desktop haptics back end, a controller rumble told whether the run is headless.
 */
#include "engine/platform/controller_rumble.h"
#include "engine/platform/haptics_backend.h"

namespace korvo {

std::unique_ptr<HapticsBackend> MakePlatformHaptics(bool headless) {
  return std::make_unique<ControllerRumble>(headless);
}

}  // namespace korvo
