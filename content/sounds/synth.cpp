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

void AddNote(const SynthNote& note, std::vector<float>& mix) {
  if (!(note.length > 0.0) || !(note.start >= 0.0)) return;
  const auto first = static_cast<size_t>(note.start * kMixRate);
  const auto count = static_cast<size_t>(note.length * kMixRate);
  const double glideTo = note.glideTo > 0.0 ? note.glideTo : note.frequency;
  const double sweep = (glideTo - note.frequency) / note.length;  // hertz per second
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / kMixRate;
    // The phase integrates the gliding frequency, so the sweep stays smooth.
    const double cycles = note.frequency * t + 0.5 * sweep * t * t;
    const double sine = std::sin(2.0 * std::numbers::pi * cycles);
    const double square = cycles - std::floor(cycles) < 0.5 ? 1.0 : -1.0;
    const double tone = (1.0 - note.squareMix) * sine + note.squareMix * square;
    const double rise = note.attack > 0.0 ? std::min(1.0, t / note.attack) : 1.0;
    const double fall = note.decay > 0.0 ? std::exp(-t / note.decay) : 1.0;
    const double tail = std::clamp((note.length - t) / kTailFade, 0.0, 1.0);
    mix[first + i] += static_cast<float>(note.amplitude * tone * rise * fall * tail);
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
