#include "engine/player/player.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/core/log.h"

namespace korvo {

namespace {
std::atomic<bool> quitSignal{false};
void OnQuitSignal(int) { quitSignal = true; }
constexpr int kHeadlessFrameRate = 60;
}  // namespace

void InstallQuitSignalHandlers() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalReceived() { return quitSignal; }

Player::Player(World& world) : WorldModule(world) { world.Subscribe(FramePhase::Render, this); }

Player::~Player() {
  GetWorld().Unsubscribe(this);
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
  started_ = true;
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void Player::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render || !window_.IsOpen()) return;
  // The first drawing of every frame: later renderers draw over it.
  const glm::ivec2 size = window_.DrawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Player::PumpEvents() {
  Application& app = GetWorld().App();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) app.Quit();
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: app.SetPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: app.SetPaused(false); break;
        default: break;
      }
    }
    platformEvent.Emit(event);
  }
}

double Player::MeasureFrame() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return seconds;
}

void Player::Step() {
  // After the events, so that a resize is seen by the frame it arrives in.
  PumpEvents();
  ScreenMetrics& metrics = Screen::Metrics();
  metrics.drawableSize = window_.DrawableSize();
  metrics.windowSize = window_.WindowSize();
  GetWorld().Frame(MeasureFrame());
  if (!options_.noRender) window_.Present();
}

int Player::Run() {
  if (!Start()) return 1;
  World& world = GetWorld();
  Application& app = world.App();
  InstallQuitSignalHandlers();
  Renderer& renderer = world.Module<Renderer>();
  int exitCode = 0;
  int64_t frames = 0;
  while (!app.QuitRequested() && !QuitSignalReceived()) {
    const auto frameStart = std::chrono::steady_clock::now();
    Step();
    ++frames;
    if (!renderer.FatalError().empty()) {
      Log::Error("Stopping: {}", renderer.FatalError());
      exitCode = 1;
      break;
    }
    if (options_.frames > 0 && frames >= options_.frames) break;
    if (options_.seconds > 0 && world.GetClock().time >= options_.seconds) break;
    // Deterministic headless runs go as fast as they can; others keep to the target rate.
    if (options_.headless && options_.fixedDt > 0) continue;
    int rate = app.TargetFrameRate();
    if (rate <= 0 && options_.headless) rate = kHeadlessFrameRate;
    if (rate > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / rate));
  }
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
