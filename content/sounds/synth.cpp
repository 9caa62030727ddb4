#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_format.h"

namespace korvo::content {

namespace {

/// Seconds over which every note fades out at its end, so that a cut never clicks.
constexpr double kTailFade = 0.004;

/// A unit complex number (cos, sin), multiplied by hand: std::complex's
/// product checks for infinities and NaNs on every call.
struct Turn {
  double c, s;
  static Turn By(double radians) { return {std::cos(radians), std::sin(radians)}; }
  void Then(const Turn& o) { *this = {c * o.c - s * o.s, c * o.s + s * o.c}; }
};

// The phase and the decay advance by one multiplication a sample (a rotation
// of the oscillator, a factor on the level) instead of a sine and an
// exponential each: the music loop is ~400,000 note samples, which the
// closed forms made a tenth of the web build's boot. Both are exact
// recurrences; in double precision they drift by less than 1e-9 over a note.
void AddNote(const SynthNote& note, std::vector<float>& mix) {
  if (!(note.length > 0.0) || !(note.start >= 0.0)) return;
  const auto first = static_cast<size_t>(note.start * kMixRate);
  const auto count = static_cast<size_t>(note.length * kMixRate);
  const double glideTo = note.glideTo > 0.0 ? note.glideTo : note.frequency;
  const double sweep = (glideTo - note.frequency) / note.length;  // hertz per second
  const double rate = kMixRate;
  // The phase 2 pi (f t + sweep t^2 / 2) grows by 2 pi (f + sweep (n + 1/2) / rate) / rate
  // from sample n to n + 1; that step itself turns by 2 pi sweep / rate^2 every sample.
  const Turn turnOfStep = Turn::By(2.0 * std::numbers::pi * sweep / (rate * rate));
  Turn step = Turn::By(2.0 * std::numbers::pi * (note.frequency + 0.5 * sweep / rate) / rate);
  Turn oscillator{1.0, 0.0};  // (cos, sin) of the phase
  const double fallPerSample = note.decay > 0.0 ? std::exp(-1.0 / (note.decay * rate)) : 1.0;
  double fall = 1.0;
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double sine = oscillator.s;
    // The square is high over the first half of every cycle, where the sine is not negative.
    const double square = sine >= 0.0 ? 1.0 : -1.0;
    const double tone = (1.0 - note.squareMix) * sine + note.squareMix * square;
    const double rise = note.attack > 0.0 ? std::min(1.0, t / note.attack) : 1.0;
    const double tail = std::clamp((note.length - t) / kTailFade, 0.0, 1.0);
    mix[first + i] += static_cast<float>(note.amplitude * tone * rise * fall * tail);
    oscillator.Then(step);
    step.Then(turnOfStep);
    fall *= fallPerSample;
  }
}

}  // namespace

std::shared_ptr<AudioClip> SynthesizeNotes(std::string name, double seconds,
                                           std::span<const SynthNote> notes) {
  std::vector<float> mix(static_cast<size_t>(std::max(0.0, seconds) * kMixRate), 0.0f);
  for (const SynthNote& note : notes) AddNote(note, mix);
  for (float& sample : mix) sample = std::clamp(sample, -1.0f, 1.0f);
  return AudioClip::Create(std::move(name), mix, 1, kMixRate);
}

}  // namespace korvo::content
