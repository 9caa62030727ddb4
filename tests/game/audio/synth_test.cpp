// The synthesizer's notes against their closed form: the sine (or the
// square's sign) of the integrated, possibly gliding phase under the attack,
// the exponential decay and the tail fade. The oscillator is advanced by
// recurrences, so a fault there drifts the phase or the level over a note.
#include "content/sounds/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_format.h"

namespace korvo::content {
namespace {

double ClosedForm(const SynthNote& note, double t) {
  const double glideTo = note.glideTo > 0.0 ? note.glideTo : note.frequency;
  const double sweep = (glideTo - note.frequency) / note.length;
  const double cycles = note.frequency * t + 0.5 * sweep * t * t;
  const double sine = std::sin(2.0 * std::numbers::pi * cycles);
  const double square = cycles - std::floor(cycles) < 0.5 ? 1.0 : -1.0;
  const double tone = (1.0 - note.squareMix) * sine + note.squareMix * square;
  const double rise = note.attack > 0.0 ? std::min(1.0, t / note.attack) : 1.0;
  const double fall = note.decay > 0.0 ? std::exp(-t / note.decay) : 1.0;
  const double tail = std::clamp((note.length - t) / 0.004, 0.0, 1.0);
  return note.amplitude * tone * rise * fall * tail;
}

TEST(SynthTest, NotesFollowTheirClosedFormOverTheirWholeLength) {
  const SynthNote notes[] = {
      {.frequency = 130.81,
       .length = 1.0,
       .amplitude = 0.3f,
       .attack = 0.01,
       .decay = 0.6},  // long, plain sine
      {.frequency = 987.77,
       .glideTo = 659.25,
       .length = 0.17,
       .amplitude = 0.5f,
       .decay = 0.08},  // gliding down
      {.frequency = 220.0,
       .glideTo = 880.0,
       .length = 2.0,
       .amplitude = 0.4f,
       .decay = 0.0},  // gliding up, no decay
  };
  for (const SynthNote& note : notes) {
    const auto clip = SynthesizeNotes("Note", note.length, {&note, 1});
    ASSERT_NE(clip, nullptr);
    const auto samples = clip->Samples();
    double worst = 0.0;
    for (size_t i = 0; i < samples.size(); ++i)
      worst = std::max(worst, std::abs(samples[i] - ClosedForm(note, static_cast<double>(i) / kMixRate)));
    EXPECT_LT(worst, 1e-5) << note.frequency << " Hz over " << note.length << " s";
  }
}

TEST(SynthTest, TheSquareFollowsThePhaseAndNotesStartWhereTheySay) {
  // A pure square except where the closed form's own rounding sits exactly on a half cycle.
  const SynthNote square{.frequency = 375.0,
                         .start = 0.25,
                         .length = 0.5,
                         .amplitude = 0.5f,
                         .squareMix = 1.0f,
                         .attack = 0.0,
                         .decay = 0.0};
  const auto clip = SynthesizeNotes("Square", 1.0, {&square, 1});
  const auto samples = clip->Samples();
  const auto first = static_cast<size_t>(square.start * kMixRate);
  for (size_t i = 0; i < first; ++i) ASSERT_EQ(samples[i], 0.0f) << "before the note, sample " << i;
  size_t differing = 0;
  for (size_t i = 0; i < static_cast<size_t>(square.length * kMixRate); ++i)
    if (std::abs(samples[first + i] - ClosedForm(square, static_cast<double>(i) / kMixRate)) > 1e-5)
      ++differing;
  EXPECT_LE(differing, 2u * 375u / 2u) << "at most the samples on a half cycle's edge";
}

}  // namespace
}  // namespace korvo::content
