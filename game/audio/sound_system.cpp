/*
 * Every request to play passes the player's switch here before it reaches a source. Interface
 * sounds are taken as given or looked up in uiSounds, then layered on the static source that
 * Initialize builds; object sounds go to the source that the soundable supplies. The switch is
 * read at each request, so toggling it needs no work on the sources.
 */
#include "game/audio/sound_system.h"

#include "game/audio/listenable_look_up.h"
#include "game/core/events/interface_events.h"

namespace korvo::game {

const SavedFieldTable& SoundSystem::SavedFields() const {
  static const SavedFieldTable table = InheritSavedFields(
      BaseSystem::SavedFields(), {SavedAs("Korvo.Sound.IsSoundEnabled", &SoundSystem::isSoundEnabled)});
  return table;
}

void SoundSystem::Initialize() {
  BaseSystem::Initialize();
  // The source keeps its own pointer to the group, so assigning another group to soundMixerGroup
  // later does not reach it.
  uiStaticAudioSource.emplace(soundMixerGroup);
}

korvo::AudioSource* SoundSystem::AudioSource() const {
  return uiStaticAudioSource ? uiStaticAudioSource->AudioSource() : nullptr;
}

void SoundSystem::PlayUI(const ISoundData* soundData, std::string_view name, SoundType musicType) {
  if (!soundData) soundData = GetSoundData(name, musicType);
  if (soundData && isSoundEnabled && uiStaticAudioSource) uiStaticAudioSource->Play(soundData, true);
}

void SoundSystem::Play(ISoundable* soundable, const Sound* sound) {
  if (!soundable || !isSoundEnabled) return;
  korvo::AudioSource* source = soundable->AudioSource();
  if (!sound || !sound->Clip() || !source) return;
  // A restart uses the source's own volume, while the one-shot below passes the sound's volume,
  // for example 0.75, as its scale.
  if (!source->IsPlaying() && source->clip == sound->Clip()) {
    source->Play();
    return;
  }
  source->PlayOneShot(sound->Clip(), sound->Volume());
}

bool SoundSystem::ChangeSoundStatus() {
  isSoundEnabled = !isSoundEnabled;
  SoundStatusChangedEvent::Create(isSoundEnabled).Send();
  return isSoundEnabled;
}

ISoundData* SoundSystem::GetSoundData(std::string_view name, SoundType musicType) const {
  return FindListenable(uiSounds, name, musicType);
}

}  // namespace korvo::game
