#pragma once
// MusicSystem: plays, pauses, resumes and stops one music track on the
// system's static source. The player's switch persists as
// "Korvo.Music.IsMusicEnabled": switching off pauses the track, switching on
// resumes it when it is the first track of type None, and starts that track
// when the source holds none yet (music was off since the start).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "game/audio/listenable.h"
#include "game/audio/music.h"
#include "game/audio/static_audio_source.h"
#include "game/core/base_system.h"

namespace korvo::game {

class MusicSystem : public BaseSystem<MusicSystem>, public IAudioSystem {
 public:
  // Fields in order.
  /// Output group of the music (editor-set).
  std::shared_ptr<korvo::AudioMixerGroup> musicMixerGroup;
  /// The tracks, looked up by name or type (editor-set).
  std::vector<std::shared_ptr<Music>> musicList;
  /// Created by Initialize.
  std::optional<StaticAudioSource<Music>> staticAudioSource;

  const std::shared_ptr<korvo::AudioMixerGroup>& AudioMixerGroup() const override { return musicMixerGroup; }
  /// The source of staticAudioSource; null before Initialize or while its object is gone.
  korvo::AudioSource* AudioSource() const;
  bool IsMusicEnabled() const { return isMusicEnabled; }

  void Initialize() override;
  const SavedFieldTable& SavedFields() const override;

  /// Starts the track unless it is the one already playing (then nothing changes).
  void Play(std::string_view name, MusicType musicType);
  void Pause();
  /// Resumes the paused source when the track found is the one it holds.
  void UnPause(std::string_view name, MusicType musicType);
  void Stop();
  /// Toggles music, sends MusicStatusChangedEvent, pauses, resumes or starts; returns the new state.
  bool ChangeMusicStatus();

 private:
  IMusicData* GetMusicData(std::string_view name, MusicType musicType) const;

  bool isMusicEnabled = true;
};

}  // namespace korvo::game
