#pragma once
// Who calls the frames: the desktop player loops itself; in a browser the
// page calls a frame on each animation frame and main() has long returned.
#include <chrono>
#include <functional>
#include <optional>

namespace korvo {

struct FrameStep {
  bool more = true;  ///< false ends the run after this frame
  /// The earliest start of the next frame, for a frame-rate cap; the browser
  /// keeps to the display's own rate instead.
  std::optional<std::chrono::steady_clock::time_point> notBefore;
};

/// Calls `frame` once a frame until it says no more, then `finish`, whose
/// result is the run's exit code. The desktop loops here and returns that
/// code. The browser returns nothing at once: the page runs the frames, and
/// is told when the run has started and stopped (window.korvoRunning; korvoStopped, korvoExitCode).
std::optional<int> DriveFrames(std::function<FrameStep()> frame, std::function<int()> finish);

}  // namespace korvo
