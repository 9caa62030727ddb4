/*
 * Runs frames in a blocking loop, sleeping until a step's earliest next start if given, then
 * returns finish's result.
 */
#include <thread>

#include "engine/player/frame_driver.h"

namespace korvo {

std::optional<int> DriveFrames(std::function<FrameStep()> frame, std::function<int()> finish) {
  for (;;) {
    const FrameStep step = frame();
    if (!step.more) break;
    if (step.notBefore) std::this_thread::sleep_until(*step.notBefore);
  }
  return finish();
}

}  // namespace korvo
