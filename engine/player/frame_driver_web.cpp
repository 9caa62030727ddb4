#include <emscripten/emscripten.h>

#include "engine/player/frame_driver.h"

// The JavaScript in EM_ASM blocks is not C++: the formatter would split its
// operators (=== becomes == =).
// clang-format off

namespace korvo {

namespace {
// Lives from the first frame to the last; main() has returned by then.
struct Frames {
  std::function<FrameStep()> frame;
  std::function<int()> finish;
};

void OnAnimationFrame(void* data) {
  auto* frames = static_cast<Frames*>(data);
  if (frames->frame().more) return;
  emscripten_cancel_main_loop();
  const int exitCode = frames->finish();
  delete frames;
  EM_ASM({
    window.korvoExitCode = $0;
    window.korvoStopped = true;
  }, exitCode);
}
}  // namespace

std::optional<int> DriveFrames(std::function<FrameStep()> frame, std::function<int()> finish) {
  auto* frames = new Frames{std::move(frame), std::move(finish)};
  // 0 frames a second: on the browser's animation frames. Not an endless
  // loop: main() returns, and what the frames use must outlive it.
  emscripten_set_main_loop_arg(OnAnimationFrame, frames, 0, false);
  EM_ASM({ window.korvoRunning = true; });
  return std::nullopt;
}

}  // namespace korvo
// clang-format on
