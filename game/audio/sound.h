#pragma once
// Sound: a short sound authored as a data asset (a name, a type, a clip, a
// volume and a pitch). Assets are shared by reference (std::shared_ptr);
// playing them is the sound system's job.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/audio/audio_types.h"
#include "game/audio/listenable_data.h"

namespace korvo::game {

class Sound : public ISoundData {
 public:
  SoundType type = SoundType::None;
  /// Used for look-up by name.
  std::string name;
  std::shared_ptr<AudioClip> clip;
  /// 0..1: the source's volume, or the volume scale of a one-shot playback.
  float volume = 0.75f;
  /// -3..3.
  float pitch = 1.0f;

  /// The type as its enumeration value.
  int Type() const override { return static_cast<int>(type); }
  SoundType TypeEnum() const override { return type; }
  const std::string& Name() const override { return name; }
  const std::shared_ptr<AudioClip>& Clip() const override { return clip; }
  float Volume() const override { return volume; }
  float Pitch() const override { return pitch; }
};

}  // namespace korvo::game
