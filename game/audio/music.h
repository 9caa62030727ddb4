#pragma once
// Music: a music track authored as a data asset. Like Sound, plus a loop flag.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/audio/audio_types.h"
#include "game/audio/listenable_data.h"

namespace korvo::game {

class Music : public IMusicData {
 public:
  MusicType type = MusicType::None;
  /// Used for look-up by name.
  std::string name;
  std::shared_ptr<AudioClip> clip;
  /// 0..1.
  float volume = 0.75f;
  /// -3..3.
  float pitch = 1.0f;
  /// Whether the track repeats once the music system plays it.
  bool loop = false;

  int Type() const override { return static_cast<int>(type); }
  MusicType TypeEnum() const override { return type; }
  const std::string& Name() const override { return name; }
  const std::shared_ptr<AudioClip>& Clip() const override { return clip; }
  float Volume() const override { return volume; }
  float Pitch() const override { return pitch; }
  bool Loop() const override { return loop; }
};

}  // namespace korvo::game
