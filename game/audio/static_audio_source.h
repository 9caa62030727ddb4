#pragma once
// StaticAudioSource<T>: the one audio source an audio system plays through,
// on a scene object of its own named "<T>AudioSource" (SoundAudioSource,
// MusicAudioSource) that hangs under the main camera and sends its output to
// the system's mixer group. A plain object owned by the system.
//
// The main camera lives in the game scene, which is replaced on every level
// load: the source's anchor steps out of it while the level unloads and hangs
// the source under the next main camera once the next level has loaded
// (without a main camera the object stays at the root of its scene). A source
// found destroyed all the same is created again when it is next played.
#include <concepts>
#include <memory>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/world/object.h"
#include "game/audio/listenable_data.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"

namespace korvo {
class GameObject;
}

namespace korvo::game {

template <class T>
requires std::derived_from<T, IListenableData>
class StaticAudioSource {
 public:
  /// Stores the group and creates the source at once.
  explicit StaticAudioSource(std::shared_ptr<korvo::AudioMixerGroup> mixerGroup);

  /// Null once the source's object has been destroyed (until the next Play creates it again).
  korvo::AudioSource* AudioSource() const { return audioSource.Get(); }
  /// Creates the source's object under the main camera and configures its source.
  void CreateSource();
  /// One-shot playback layers the clip over whatever plays, leaving the
  /// source's own clip, volume and pitch alone; otherwise the data becomes
  /// the source's clip and the source starts from the beginning. Nothing
  /// happens without data or clip. The loop flag of music is not applied here.
  void Play(const IListenableData* listenableData, bool playOneShot);

 private:
  void SetSourceToListenableData(const IListenableData& listenableData);
  void SetAudioSource(GameObject& sourceObject);
  GameObject* CreateSourceObject();

  Ref<korvo::AudioSource> audioSource;
  std::shared_ptr<korvo::AudioMixerGroup> audioMixerGroup;
};

extern template class StaticAudioSource<Sound>;
extern template class StaticAudioSource<Music>;

}  // namespace korvo::game
