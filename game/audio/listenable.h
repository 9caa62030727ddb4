#pragma once
// Owners of audio: something that plays through an audio source (and the
// sounds or track it plays), and a system with an output mixer group.
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"

namespace korvo::game {

class Sound;
class Music;

class IListenable {
 public:
  virtual ~IListenable() = default;
  /// The source the owner plays through; null while it has none.
  virtual korvo::AudioSource* AudioSource() const = 0;
};

class ISoundable : public IListenable {
 public:
  virtual const std::vector<std::shared_ptr<Sound>>& Sounds() const = 0;
};

/// Declared for owners of one track; nothing implements it yet.
class IMusicable : public IListenable {
 public:
  virtual const std::shared_ptr<korvo::game::Music>& Music() const = 0;
};

class IAudioSystem {
 public:
  virtual ~IAudioSystem() = default;
  /// Where the system's output goes; null sends it straight to the master bus.
  virtual const std::shared_ptr<korvo::AudioMixerGroup>& AudioMixerGroup() const = 0;
};

}  // namespace korvo::game
