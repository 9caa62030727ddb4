#pragma once
// AudioableData: a data asset with the settings a SoundComponent copies to
// its object's audio source.
#include "game/audio/three_d_sound_settings.h"

namespace korvo::game {

class IAudioableData {
 public:
  virtual ~IAudioableData() = default;
  virtual int Priority() const = 0;
  virtual float Volume() const = 0;
  virtual float Pitch() const = 0;
  virtual float StereoPan() const = 0;
  virtual float SpatialBlend() const = 0;
  virtual float ReverbZoneMix() const = 0;
  virtual const korvo::game::ThreeDSoundSettings& ThreeDSoundSettings() const = 0;
};

class AudioableData : public IAudioableData {
 public:
  /// 0 (most important) to 256.
  int priority = 128;
  /// 0..1.
  float volume = 1.0f;
  float pitch = 1.0f;
  /// -1 (left) to 1 (right).
  float stereoPan = 0.0f;
  /// 0 (2D) to 1 (fully three-dimensional).
  float spatialBlend = 1.0f;
  float reverbZoneMix = 1.0f;
  korvo::game::ThreeDSoundSettings threeDSoundSettings;

  int Priority() const override { return priority; }
  float Volume() const override { return volume; }
  float Pitch() const override { return pitch; }
  float StereoPan() const override { return stereoPan; }
  float SpatialBlend() const override { return spatialBlend; }
  float ReverbZoneMix() const override { return reverbZoneMix; }
  const korvo::game::ThreeDSoundSettings& ThreeDSoundSettings() const override { return threeDSoundSettings; }
};

}  // namespace korvo::game
