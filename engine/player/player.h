#pragma once
// Player: runs a world frame after frame in a window (or headless), turns
// platform events into pause/resume and quit, and paces the frames.
#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/platform_event.h"
#include "engine/player/frame_driver.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/world/world.h"

namespace korvo {

struct PlayerOptions {
  bool headless = false;
  int64_t frames = 0;     // stop after this many frames; 0 runs until quit
  double seconds = 0;     // stop after this much game time; 0 runs until quit
  bool noRender = false;  // headless without drawing anything
  double fixedDt = 0;     // seconds per frame in deterministic mode; 0 uses the wall clock
  uint64_t seed = 1;
  std::string dataDir;         // empty: the default persistent data directory
  std::string screenshotPath;  // non-empty: the last frame is written there as PNG at exit
  WindowDefinition window;
};

class Player : public WorldModule {
 public:
  explicit Player(World& world);
  ~Player() override;

  /// Applies the options to the world (seed, data directory, frame time).
  void Configure(const PlayerOptions& options);
  /// Opens the window and starts the renderer; false (with a logged reason)
  /// when either is impossible (no GL 3.3 context, a built-in shader fails).
  bool Start();
  /// Runs frames until a quit, a signal or the frame limit; then pauses and
  /// quits the application and hands the exit code (1 after a fatal render
  /// error or when the exit screenshot cannot be written, else 0) to
  /// `finished`, whose result is the process's. The desktop returns that
  /// result; in a browser this returns nothing at once and the page's frames
  /// run the rest, so what they use must outlive the caller (frame_driver.h).
  std::optional<int> RunThen(std::function<int(int exitCode)> finished);
  /// RunThen on the desktop, where it waits: the exit code.
  int Run();
  /// One frame: events, the world's frame, present.
  void Step();

  Window& GetWindow() { return window_; }
  const PlayerOptions& Options() const { return options_; }
  const std::string& StartError() const { return startError_; }

  /// One platform event, as if the platform had sent it: quit and pause go to
  /// the application, then the event to the touch library (when there is one).
  void HandleEvent(const PlatformEvent& event);

 private:
  void PumpEvents();
  double MeasureFrame();
  /// Hands the page's safe-area insets (if there is a page) to the UI, in screen pixels.
  void FollowPageSafeArea(const ScreenMetrics& metrics);
  /// One frame of a run, and whether another follows (and when).
  FrameStep RunFrame();
  /// The exit screenshot and the application's shutdown: the exit code.
  int FinishRun();

  PlayerOptions options_;
  Window window_;
  std::string startError_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool started_ = false;
  bool firstFramePresented_ = false;
  glm::vec4 pageSafeArea_{-1.0f};  // the last insets handed to the UI, screen pixels
  int64_t runFrames_ = 0;
  int coveredFramesInARow_ = 0;  // frames the loading cover has hidden the screen, up to now
  int runExitCode_ = 0;
};

/// Installs SIGINT and SIGTERM handlers that ask running players to quit.
void InstallQuitSignalHandlers();
bool QuitSignalReceived();

}  // namespace korvo
