#pragma once
// SoundSystem: plays short sounds. User-interface sounds (clicks, the
// currency tick) play once each through the system's own static source and
// overlap; a scene object's sounds play on that object's source. The player's
// switch persists as "Korvo.Sound.IsSoundEnabled"; switching sound off keeps
// new sounds from starting and does not stop those already playing.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "game/audio/listenable.h"
#include "game/audio/sound.h"
#include "game/audio/static_audio_source.h"
#include "game/core/base_system.h"

namespace korvo::game {

class SoundSystem : public BaseSystem<SoundSystem>, public IListenable, public IAudioSystem {
 public:
  // Fields in order.
  /// Output group of every sound (editor-set).
  std::shared_ptr<korvo::AudioMixerGroup> soundMixerGroup;
  /// The user-interface sounds, looked up by name or type (editor-set).
  std::vector<std::shared_ptr<Sound>> uiSounds;
  /// Created by Initialize.
  std::optional<StaticAudioSource<Sound>> uiStaticAudioSource;

  const std::shared_ptr<korvo::AudioMixerGroup>& AudioMixerGroup() const override { return soundMixerGroup; }
  /// The source of uiStaticAudioSource; null before Initialize or while its object is gone.
  korvo::AudioSource* AudioSource() const override;
  bool IsSoundEnabled() const { return isSoundEnabled; }

  void Initialize() override;
  const SavedFieldTable& SavedFields() const override;

  /// Plays a user-interface sound once: soundData, or when that is null the
  /// catalogue's sound found by name (or, for a blank name, by type).
  void PlayUI(const ISoundData* soundData, std::string_view name = {}, SoundType musicType = SoundType::None);
  /// Plays the sound on the soundable's own source: the source's own clip
  /// restarts with its configured settings when idle, anything else plays once on top.
  void Play(ISoundable* soundable, const Sound* sound);
  /// Toggles sound, sends SoundStatusChangedEvent and returns the new state.
  bool ChangeSoundStatus();

 private:
  ISoundData* GetSoundData(std::string_view name, SoundType musicType) const;

  bool isSoundEnabled = true;
};

}  // namespace korvo::game
