#pragma once
// What every playable data asset offers the audio systems: a type, a name, a
// clip, a volume and a pitch; sounds and music tracks add their own type
// enumeration (and music its loop flag).
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/audio/audio_types.h"

namespace korvo::game {

class IListenableData {
 public:
  virtual ~IListenableData() = default;
  /// The data's type enumeration value.
  virtual int Type() const = 0;
  virtual const std::string& Name() const = 0;
  /// Null when the asset has no clip: playing it does nothing.
  virtual const std::shared_ptr<AudioClip>& Clip() const = 0;
  /// 0..1.
  virtual float Volume() const = 0;
  /// -3..3; 1 is normal speed.
  virtual float Pitch() const = 0;
};

class ISoundData : public IListenableData {
 public:
  virtual SoundType TypeEnum() const = 0;
};

class IMusicData : public IListenableData {
 public:
  virtual bool Loop() const = 0;
  virtual MusicType TypeEnum() const = 0;
};

}  // namespace korvo::game
