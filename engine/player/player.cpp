#include "engine/player/player.h"

#include <atomic>
#include <chrono>
#include <csignal>

#include "engine/core/log.h"
#include "engine/input/touch_input.h"
#include "engine/platform/host_page.h"
#include "engine/platform/platform_events.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_module.h"
#include "engine/world/application.h"

namespace korvo {

namespace {
std::atomic<bool> quitSignal{false};
void OnQuitSignal(int) { quitSignal = true; }
constexpr int kHeadlessFrameRate = 60;
/// Frames in a row a loading cover may run unpaced: a level load takes about six.
constexpr int kUnpacedCoveredFrames = 12;
constexpr FrameStep kLastFrame{.more = false, .notBefore = std::nullopt};
}  // namespace

void InstallQuitSignalHandlers() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalReceived() { return quitSignal; }

Player::Player(World& world) : WorldModule(world) {}

Player::~Player() {
  window_.Close();
  // SDL stays initialised: unloading the GL driver at exit gains nothing and
  // hides the driver's own allocations from leak reports.
}

void Player::Configure(const PlayerOptions& options) {
  options_ = options;
  options_.window.headless = options.headless;
  World& world = GetWorld();
  world.GetRandom().Seed(options.seed);
  world.SetFixedFrameTime(options.fixedDt);
  world.SetRenderingEnabled(!options.noRender);
  world.App().SetHeadless(options.headless);
  if (!options.dataDir.empty()) world.App().SetPersistentDataPath(options.dataDir);
}

bool Player::Start() {
  if (started_) return true;
  if (!window_.Open(options_.window, startError_)) {
    Log::Error("{}", startError_);
    return false;
  }
  Renderer& renderer = GetWorld().Module<Renderer>();
  if (!renderer.Initialize(startError_)) {
    Log::Error("{}", startError_);
    return false;
  }
  renderer.SetKeepLastFrame(!options_.screenshotPath.empty());
  renderer.clearsScreen = true;
  // Captures nothing, so it may outlive the player inside the application.
  GetWorld().App().pauseChanged.ConnectPermanently([](bool paused) { ApplicationPauseChanged(paused); });
  started_ = true;
  lastFrame_ = std::chrono::steady_clock::now();
  return true;
}

void Player::PumpEvents() {
  const glm::ivec2 windowSize = window_.WindowSize();
  PlatformEvent event;
  while (PollPlatformEvent(windowSize, event)) HandleEvent(event);
}

void Player::HandleEvent(const PlatformEvent& event) {
  Application& app = GetWorld().App();
  switch (event.type) {
    case PlatformEvent::Type::Quit:
      app.Quit();
      break;
    case PlatformEvent::Type::FocusLost:
    case PlatformEvent::Type::EnteredBackground:
      app.SetPaused(true);
      break;
    case PlatformEvent::Type::FocusGained:
    case PlatformEvent::Type::EnteredForeground:
      app.SetPaused(false);
      break;
    default:
      break;
  }
  if (TouchInput* touch = GetWorld().FindModule<TouchInput>()) touch->HandleEvent(event);
}

double Player::MeasureFrame() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return seconds;
}

void Player::FollowPageSafeArea(const ScreenMetrics& metrics) {
  glm::vec4 insets;
  if (!PageSafeAreaInsets(insets)) return;
  UiModule* ui = GetWorld().FindModule<UiModule>();
  if (!ui) return;
  // Window units to drawable pixels, as WindowToScreenPoint scales a point.
  const glm::vec2 scale =
      glm::vec2(metrics.drawableSize) / glm::max(glm::vec2(metrics.windowSize), glm::vec2(1.0f));
  const glm::vec4 pixels = glm::round(insets * glm::vec4(scale, scale));
  if (pixels == pageSafeArea_) return;
  pageSafeArea_ = pixels;
  ui->SetSafeAreaInsets(pixels);
  Log::Info("Safe-area insets (left, bottom, right, top): {} {} {} {} px", pixels.x, pixels.y, pixels.z,
            pixels.w);
}

void Player::Step() {
  // After the events, so that a resize is seen by the frame it arrives in.
  PumpEvents();
  ScreenMetrics& metrics = Screen::Metrics();
  metrics.drawableSize = window_.DrawableSize();
  metrics.windowSize = window_.WindowSize();
  FollowPageSafeArea(metrics);
  GetWorld().Frame(MeasureFrame());
  if (options_.noRender) return;
  window_.Present();
  if (!firstFramePresented_) FirstFrameShown();
  firstFramePresented_ = true;
}

int Player::Run() {
  return RunThen([](int exitCode) { return exitCode; }).value_or(1);
}

std::optional<int> Player::RunThen(std::function<int(int exitCode)> finished) {
  if (!Start()) return finished(1);
  InstallQuitSignalHandlers();
  // Scripts that stop a run by signal wait for this line.
  Log::Info("Running; SIGINT or SIGTERM ends the run in order");
  runFrames_ = 0;
  runExitCode_ = 0;
  // `finished` may end the world and this player with it: nothing here runs after it.
  return DriveFrames([this] { return RunFrame(); },
                     [this, finished = std::move(finished)] { return finished(FinishRun()); });
}

FrameStep Player::RunFrame() {
  World& world = GetWorld();
  Application& app = world.App();
  if (app.QuitRequested() || QuitSignalReceived()) return kLastFrame;
  const auto frameStart = std::chrono::steady_clock::now();
  Step();
  ++runFrames_;
  Renderer& renderer = world.Module<Renderer>();
  if (!renderer.FatalError().empty()) {
    Log::Error("Stopping: {}", renderer.FatalError());
    runExitCode_ = 1;
    return kLastFrame;
  }
  if (options_.frames > 0 && runFrames_ >= options_.frames) return kLastFrame;
  if (options_.seconds > 0 && world.GetClock().time >= options_.seconds) return kLastFrame;
  FrameStep next;
  // Deterministic headless runs go as fast as they can; others keep to the target rate.
  if (options_.headless && options_.fixedDt > 0) return next;
  // While a cover hides the screen only the load's steps run, one a frame: let a short load's
  // frames go unpaced, but not a cover that stays up (that would spin the CPU).
  const bool covered = renderer.screenCovered && renderer.screenCovered();
  coveredFramesInARow_ = covered ? coveredFramesInARow_ + 1 : 0;
  if (covered && coveredFramesInARow_ <= kUnpacedCoveredFrames) return next;
  int rate = app.TargetFrameRate();
  if (rate <= 0 && options_.headless) rate = kHeadlessFrameRate;
  if (rate > 0)
    next.notBefore = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(1.0 / rate));
  return next;
}

int Player::FinishRun() {
  Application& app = GetWorld().App();
  Renderer& renderer = GetWorld().Module<Renderer>();
  int exitCode = runExitCode_;
  if (QuitSignalReceived()) Log::Info("Quit signal received; shutting down");
  if (exitCode == 0 && !options_.screenshotPath.empty()) {
    std::string error;
    if (renderer.SaveLastFrame(options_.screenshotPath, error)) {
      Log::Info("Screenshot written to {}", options_.screenshotPath);
    } else {
      Log::Error("Screenshot '{}' could not be written: {}", options_.screenshotPath, error);
      exitCode = 1;
    }
  }
  app.Shutdown();
  return exitCode;
}

}  // namespace korvo
