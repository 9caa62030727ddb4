/*
 * Builds a scene object that carries both an anchor and an audio source, and plays clips through
 * that source. The constructor and a Play that finds the source gone share one creation path:
 * object, anchor, move under the camera, name, then source. The mixer group is stored next to the
 * source reference so that a rebuilt source gets the same routing.
 */
#include "game/audio/static_audio_source.h"

#include "engine/world/game_object.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/audio/static_audio_source_anchor.h"
#include "game/core/class_registry.h"
#include "game/core/utils/extention_helpers.h"

namespace korvo::game {

template <class T>
requires std::derived_from<T, IListenableData> StaticAudioSource<T>::StaticAudioSource(
    std::shared_ptr<korvo::AudioMixerGroup> mixerGroup)
    : audioMixerGroup(std::move(mixerGroup)) {
  CreateSource();
}

template <class T>
requires std::derived_from<T, IListenableData>
void StaticAudioSource<T>::CreateSource() {
  GameObject* sourceObject = CreateSourceObject();
  sourceObject->SetName(StringExtentions::GetLastType(ClassRegistry::Of<T>().fullName) + "AudioSource");
  SetAudioSource(*sourceObject);
}

template <class T>
requires std::derived_from<T, IListenableData> GameObject* StaticAudioSource<T>::CreateSourceObject() {
  GameObject* sourceObject = GameObject::Create();
  sourceObject->AddComponent<StaticAudioSourceAnchor>()->MoveUnderMainCamera();
  return sourceObject;
}

template <class T>
requires std::derived_from<T, IListenableData>
void StaticAudioSource<T>::SetAudioSource(GameObject& sourceObject) {
  auto* source = sourceObject.AddComponent<korvo::AudioSource>();
  source->outputAudioMixerGroup = audioMixerGroup;
  source->playOnCreated = false;
  audioSource = source;
}

template <class T>
requires std::derived_from<T, IListenableData>
void StaticAudioSource<T>::Play(const IListenableData* listenableData, bool playOneShot) {
  if (!listenableData || !listenableData->Clip()) return;
  // Creation restores the routing but not the clip, volume or pitch that the lost source had.
  // Playing without the one-shot flag sets all three again below; a one-shot does not.
  if (!audioSource) CreateSource();
  korvo::AudioSource* source = audioSource.Get();
  if (playOneShot) {
    // Only the clip and the volume go along; the data's pitch is not passed on for a one-shot.
    source->PlayOneShot(listenableData->Clip(), listenableData->Volume());
    return;
  }
  // The new clip, volume and pitch must be in place before Play, or the source would start with
  // the previous ones.
  SetSourceToListenableData(*listenableData);
  source->Play();
}

template <class T>
requires std::derived_from<T, IListenableData>
void StaticAudioSource<T>::SetSourceToListenableData(const IListenableData& listenableData) {
  korvo::AudioSource* source = audioSource.Get();
  source->clip = listenableData.Clip();
  source->volume = listenableData.Volume();
  source->pitch = listenableData.Pitch();
}

// The template bodies are visible only here, so each T in use needs a line like these and its
// extern declaration in the header. Another T would compile elsewhere but fail to link.
template class StaticAudioSource<Sound>;
template class StaticAudioSource<Music>;

}  // namespace korvo::game
