#pragma once
// SoundComponent: gives a scene object its own audio source, configured from
// an AudioableData asset, and plays the object's sounds by type through the
// sound system. Without sounds it removes itself when created.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/world/component.h"
#include "engine/world/object.h"
#include "game/audio/audioable_data.h"
#include "game/audio/listenable.h"
#include "game/audio/sound.h"

namespace korvo::game {

class SoundComponent : public Component, public ISoundable {
 public:
  // Fields in order.
  /// The source's settings (editor-set); none keeps the source's own.
  std::shared_ptr<AudioableData> audioableData;
  /// The object's sounds (editor-set); the first one's clip becomes the source's clip.
  std::vector<std::shared_ptr<Sound>> sounds;
  /// Found or added when the component is created.
  Ref<korvo::AudioSource> audioSource;

  const std::vector<std::shared_ptr<Sound>>& Sounds() const override { return sounds; }
  korvo::AudioSource* AudioSource() const override { return audioSource.Get(); }

  void OnCreated() override;

  /// Uses the object's audio source or adds one, routed to the sound system's group.
  void CreateSource();
  /// Plays the first of the sounds with the type; nothing when there is none.
  void Play(SoundType soundType);

 private:
  void SetAudioableData(const AudioableData& data);
};

}  // namespace korvo::game
