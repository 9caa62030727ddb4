/*
 * Plays haptic presets as timed rumble pulses on a game controller through SDL. Starting a preset
 * looks for a controller, picks the pattern and sends its first pulse; the per-frame step then
 * sends the later ones when their time has come. The step also supplies the only clock, so a pulse
 * started by a play request is timed from the last frame's time.
 */
#include "engine/platform/controller_rumble.h"

#include <SDL2/SDL.h>

namespace korvo {
namespace {
SDL_GameController* Sdl(void* controller) { return static_cast<SDL_GameController*>(controller); }
}  // namespace

// The preset's number is the index, so the rows must keep the order of HapticPreset, and the
// caller must hold back a number outside the table.
const RumblePattern& RumblePatternOf(HapticPreset preset) {
  // Light presets use the high-frequency motor (a tick), impacts the low one (a thud).
  static constexpr RumblePattern kPatterns[] = {
      {{{0, 0x5000, 15, 0}}},                                                           // Selection
      {{{0, 0x8000, 40, 60}, {0, 0xC000, 60, 0}}},                                      // Success
      {{{0x6000, 0x6000, 60, 80}, {0x6000, 0x6000, 60, 0}}},                            // Warning
      {{{0x9000, 0x4000, 60, 50}, {0x9000, 0x4000, 60, 50}, {0xC000, 0x4000, 90, 0}}},  // Failure
      {{{0x4000, 0x2000, 25, 0}}},                                                      // LightImpact
      {{{0x8000, 0x3000, 35, 0}}},                                                      // MediumImpact
      {{{0xFFFF, 0x4000, 50, 0}}},                                                      // HeavyImpact
  };
  return kPatterns[static_cast<int>(preset)];
}

ControllerRumble::~ControllerRumble() {
  if (controller_) SDL_GameControllerClose(Sdl(controller_));
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Attach() {
  if (headless_) return false;
  if (controller_ && SDL_GameControllerGetAttached(Sdl(controller_))) return true;
  if (controller_) {
    SDL_GameControllerClose(Sdl(controller_));
    controller_ = nullptr;
  }
  if (!initialised_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    initialised_ = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    if (!candidate) continue;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    if (!SDL_GameControllerHasRumble(candidate)) {
      SDL_GameControllerClose(candidate);
      continue;
    }
#endif
    controller_ = candidate;
    return true;
  }
  return false;
}

bool ControllerRumble::IsSupported() { return Attach(); }

void ControllerRumble::Play(HapticPreset preset) {
  if (!Attach()) return;
  pattern_ = &RumblePatternOf(preset);
  nextPulse_ = 0;
  StartPulse(now_);
}

void ControllerRumble::StartPulse(double now) {
  const RumblePulse& pulse = (*pattern_)[static_cast<size_t>(nextPulse_)];
  SDL_GameControllerRumble(Sdl(controller_), pulse.low, pulse.high, pulse.durationMs);
  // For Success the first pulse lasts 40 ms with a gap of 60, so the second is due 0.1 s after the
  // first started. A late frame pushes the rest of the pattern back instead of shortening it.
  nextPulseTime_ = now + (pulse.durationMs + pulse.gapAfterMs) / 1000.0;
  ++nextPulse_;
  // Success ends after two pulses because its third has zero duration; Failure uses all three and
  // ends on the size check.
  if (nextPulse_ >= static_cast<int>(pattern_->size()) ||
      (*pattern_)[static_cast<size_t>(nextPulse_)].durationMs == 0)
    pattern_ = nullptr;
}

void ControllerRumble::Step(double unscaledSeconds) {
  now_ = unscaledSeconds;
  if (pattern_ && controller_ && now_ >= nextPulseTime_) StartPulse(now_);
}

}  // namespace korvo
