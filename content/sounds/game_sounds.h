#pragma once
// The game's sounds and music, synthesized in code: a UI click, the toggle
// on/off sounds, the currency tick, the merge sound and one short music loop,
// with the mixer groups they play through. Put `sounds` into
// SoundSystem::uiSounds and `music` into MusicSystem::musicList.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"

namespace korvo::content {

inline constexpr std::string_view kClickSoundName = "Click";
inline constexpr std::string_view kToggleOnSoundName = "ToggleOn";
inline constexpr std::string_view kToggleOffSoundName = "ToggleOff";
inline constexpr std::string_view kCurrencyTickSoundName = "CurrencyTick";
/// Of type None: the tray's merge sound (SlotsHandler::mergeSound).
inline constexpr std::string_view kMergeSoundName = "Merge";
/// Of type None, so that switching music back on resumes it.
inline constexpr std::string_view kMainLoopMusicName = "MainLoop";

struct GameAudio {
  /// One per sound type, then the merge sound.
  std::vector<std::shared_ptr<game::Sound>> sounds;
  std::vector<std::shared_ptr<game::Music>> music;
  std::shared_ptr<AudioMixerGroup> soundMixerGroup;
  std::shared_ptr<AudioMixerGroup> musicMixerGroup;

  /// The entry with the name, or null.
  std::shared_ptr<game::Sound> FindSound(std::string_view name) const;
};

/// Synthesizes every clip anew (a few hundred milliseconds of work in debug builds).
GameAudio MakeGameAudio();

}  // namespace korvo::content
