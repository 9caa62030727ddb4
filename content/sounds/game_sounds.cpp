/*
 * Synthesizes the game's sound effects and its music loop from lists of notes. Each clip function
 * fills in notes with times in seconds and hands them to SynthesizeNotes with the clip's total
 * length. MakeGameAudio runs them all, wraps the clips with type, name and volume, and adds two
 * mixer groups. Nothing is cached, so each call makes new clips.
 */
#include "content/sounds/game_sounds.h"

#include <array>
#include <string>

#include "content/sounds/synth.h"

namespace korvo::content {

namespace {

std::shared_ptr<game::Sound> MakeSound(game::SoundType type, std::string_view name,
                                       std::shared_ptr<AudioClip> clip, float volume) {
  auto sound = std::make_shared<game::Sound>();
  sound->type = type;
  sound->name = std::string(name);
  sound->clip = std::move(clip);
  sound->volume = volume;
  return sound;
}

std::shared_ptr<AudioClip> Click() {
  // Neither note sets a start, so both take the same default and sound together; the higher one
  // fades faster.
  const std::array<SynthNote, 2> notes{{
      {.frequency = 1800,
       .length = 0.04,
       .amplitude = 0.45f,
       .squareMix = 0.2f,
       .attack = 0.001,
       .decay = 0.012},
      {.frequency = 900, .length = 0.04, .amplitude = 0.25f, .attack = 0.001, .decay = 0.02},
  }};
  return SynthesizeNotes("Click", 0.05, notes);
}

/// Two quick notes, rising for "on" and falling for "off".
std::shared_ptr<AudioClip> ToggleSound(std::string name, double first, double second) {
  // The second note starts at 0.06, just before the first ends at 0.07, so there is no gap between
  // them. It ends at 0.16, inside the clip's 0.17 seconds.
  const std::array<SynthNote, 2> notes{{
      {.frequency = first,
       .start = 0.0,
       .length = 0.07,
       .amplitude = 0.4f,
       .squareMix = 0.15f,
       .decay = 0.05},
      {.frequency = second,
       .start = 0.06,
       .length = 0.1,
       .amplitude = 0.4f,
       .squareMix = 0.15f,
       .decay = 0.06},
  }};
  return SynthesizeNotes(std::move(name), 0.17, notes);
}

std::shared_ptr<AudioClip> CurrencyTick() {
  // The second note enters at 0.035 while the first still sounds, and ends at 0.105, just within
  // the 0.11 second clip.
  const std::array<SynthNote, 2> notes{{
      {.frequency = 1975.5, .length = 0.05, .amplitude = 0.3f, .attack = 0.001, .decay = 0.025},
      {.frequency = 2637.0,
       .start = 0.035,
       .length = 0.07,
       .amplitude = 0.3f,
       .attack = 0.001,
       .decay = 0.03},
  }};
  return SynthesizeNotes("CurrencyTick", 0.11, notes);
}

/// A rising sweep under a bright major chord.
std::shared_ptr<AudioClip> Merge() {
  // The chord enters at 0.15, before the sweep ends at 0.18, and lasts exactly to the clip's end
  // at 0.4. Where all four notes overlap their amplitudes add up to 0.91, so there is little room
  // to raise one.
  const std::array<SynthNote, 4> notes{{
      {.frequency = 330, .glideTo = 880, .length = 0.18, .amplitude = 0.35f, .squareMix = 0.3f, .decay = 0.2},
      {.frequency = 1046.5, .start = 0.15, .length = 0.25, .amplitude = 0.22f, .decay = 0.12},
      {.frequency = 1318.5, .start = 0.15, .length = 0.25, .amplitude = 0.18f, .decay = 0.12},
      {.frequency = 1568.0, .start = 0.15, .length = 0.25, .amplitude = 0.16f, .decay = 0.12},
  }};
  return SynthesizeNotes("Merge", 0.4, notes);
}

/// Four bars of arpeggios over a bass line (C, A minor, F, G), one bar per second.
std::shared_ptr<AudioClip> MainLoop() {
  constexpr double kBar = 1.0;
  constexpr double kStep = kBar / 8;  // eighth notes
  // Entry 0 of each chord is the bass note; entries 1 to 3 are the arpeggio's notes, written an
  // octave below where they are played.
  constexpr std::array<std::array<double, 4>, 4> kChords{{
      {130.81, 261.63, 329.63, 392.00},  // C
      {110.00, 220.00, 261.63, 329.63},  // A minor
      {87.31, 174.61, 220.00, 261.63},   // F
      {98.00, 196.00, 246.94, 293.66},   // G
  }};
  // Indexes into a chord, so values must stay from 1 to 3; 0 would pick the bass note.
  constexpr std::array<int, 8> kPattern{1, 2, 3, 2, 1, 2, 3, 2};
  std::vector<SynthNote> notes;
  for (size_t bar = 0; bar < kChords.size(); ++bar) {
    const double barStart = static_cast<double>(bar) * kBar;
    notes.push_back({.frequency = kChords[bar][0],
                     .start = barStart,
                     .length = kBar,
                     .amplitude = 0.3f,
                     .squareMix = 0.1f,
                     .attack = 0.01,
                     .decay = 0.6});
    for (size_t step = 0; step < kPattern.size(); ++step) {
      // Doubling the frequency lifts the note an octave. In bar 1, step 2 starts at 1.25 seconds
      // and plays entry 3, 329.63 * 2 = 659.26.
      notes.push_back({.frequency = kChords[bar][static_cast<size_t>(kPattern[step])] * 2.0,
                       .start = barStart + static_cast<double>(step) * kStep,
                       .length = kStep,
                       .amplitude = 0.16f,
                       .squareMix = 0.35f,
                       .decay = 0.08});
    }
  }
  // Four bars make 4 seconds, and the last arpeggio note ends exactly there, so the repeat comes
  // in on the beat. A longer clip would add a pause at the seam.
  return SynthesizeNotes("MainLoop", kBar * static_cast<double>(kChords.size()), notes);
}

}  // namespace

std::shared_ptr<game::Sound> GameAudio::FindSound(std::string_view name) const {
  for (const auto& sound : sounds)
    if (sound && sound->name == name) return sound;
  return nullptr;
}

GameAudio MakeGameAudio() {
  GameAudio audio;
  audio.soundMixerGroup = std::make_shared<AudioMixerGroup>("Sound");
  audio.musicMixerGroup = std::make_shared<AudioMixerGroup>("Music");
  // The two toggle sounds use the same pair of frequencies in opposite order. The merge sound has
  // no type of its own, so it has to be found by name.
  audio.sounds = {
      MakeSound(game::SoundType::ButtonClick, kClickSoundName, Click(), 0.75f),
      MakeSound(game::SoundType::ToggleButtonEnabled, kToggleOnSoundName,
                ToggleSound("ToggleOn", 659.25, 987.77), 0.75f),
      MakeSound(game::SoundType::ToggleButtonDisabled, kToggleOffSoundName,
                ToggleSound("ToggleOff", 987.77, 659.25), 0.75f),
      MakeSound(game::SoundType::CurrencyUpdate, kCurrencyTickSoundName, CurrencyTick(), 0.6f),
      MakeSound(game::SoundType::None, kMergeSoundName, Merge(), 0.8f),
  };
  auto loop = std::make_shared<game::Music>();
  loop->type = game::MusicType::None;
  loop->name = std::string(kMainLoopMusicName);
  loop->clip = MainLoop();
  loop->volume = 0.5f;
  // Needed for the track to repeat, as the clip itself is only 4 seconds long.
  loop->loop = true;
  audio.music = {loop};
  return audio;
}

}  // namespace korvo::content
