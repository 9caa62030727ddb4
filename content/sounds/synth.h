#pragma once
// A tiny additive synthesizer for the game's sounds: notes of a sine/square
// blend with an attack, an exponential decay and an optional pitch glide,
// mixed into one mono clip at the engine's mix rate.
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace korvo::content {

struct SynthNote {
  /// Hertz at the start of the note.
  double frequency = 440.0;
  /// Hertz at the end; 0 keeps the start frequency.
  double glideTo = 0.0;
  /// Seconds from the start of the clip.
  double start = 0.0;
  /// Seconds the note sounds (it is cut off after).
  double length = 0.1;
  /// Peak level, 0..1.
  float amplitude = 0.5f;
  /// 0 is a pure sine, 1 a pure square.
  float squareMix = 0.0f;
  /// Seconds to reach the peak.
  double attack = 0.004;
  /// Seconds for the level to fall to about a third (exponential decay).
  double decay = 0.1;
};

/// One mono clip of the given length holding every note; the mix is clamped to [-1, 1].
std::shared_ptr<AudioClip> SynthesizeNotes(std::string name, double seconds,
                                           std::span<const SynthNote> notes);

}  // namespace korvo::content
