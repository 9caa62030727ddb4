#include "engine/platform/haptics_backend.h"

#include "engine/platform/controller_rumble.h"

namespace korvo {

std::unique_ptr<HapticsBackend> MakePlatformHaptics(bool headless) {
  return std::make_unique<ControllerRumble>(headless);
}

}  // namespace korvo
