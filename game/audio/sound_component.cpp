/*
 * Creation sets up the object's audio source first and copies the authored settings second,
 * because the copy writes through the reference that CreateSource stores. To play, the component
 * picks a sound from its list by type and hands itself and that sound to the sound system, which
 * decides how the source plays it. Without a sound system the source is still created, but it gets
 * no mixer group here and Play has no effect.
 */
#include "game/audio/sound_component.h"

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "game/audio/sound_system.h"
#include "game/core/korvo.h"

namespace korvo::game {

void SoundComponent::OnCreated() {
  // An empty list counts as no list: there would be no first sound to load.
  if (sounds.empty()) {
    Log::Info("{} has no sound; destroying its SoundComponent", GetGameObject()->Name());
    // Nothing may touch the component after this call, hence the return right below.
    Object::DestroyImmediate(this);
    return;
  }
  CreateSource();
  if (audioableData) SetAudioableData(*audioableData);
}

void SoundComponent::CreateSource() {
  korvo::AudioSource* source = GetGameObject()->GetComponent<korvo::AudioSource>();
  if (!source) source = GetGameObject()->AddComponent<korvo::AudioSource>();
  if (SoundSystem* soundSystem = Korvo::GetSystem<SoundSystem>())
    source->outputAudioMixerGroup = soundSystem->soundMixerGroup;
  source->playOnCreated = false;
  // This clip decides how SoundSystem::Play treats a sound: one with the same clip can restart the
  // idle source, while one with another clip is layered as a one-shot.
  source->clip = !sounds.empty() && sounds.front() ? sounds.front()->Clip() : nullptr;
  audioSource = source;
}

void SoundComponent::SetAudioableData(const AudioableData& data) {
  korvo::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->priority = data.Priority();
  source->volume = data.Volume();
  source->pitch = data.Pitch();
  source->panStereo = data.StereoPan();
  source->spatialBlend = data.SpatialBlend();
  source->reverbZoneMix = data.ReverbZoneMix();
  const ThreeDSoundSettings& settings = data.ThreeDSoundSettings();
  source->dopplerLevel = settings.DopplerLevel();
  source->spread = settings.Spread();
  source->minDistance = settings.DistanceMin();
  source->maxDistance = settings.DistanceMax();
  source->rolloffMode = settings.VolumeRolloff();
  if (source->rolloffMode == AudioRolloffMode::Custom) source->SetCustomCurve(settings.DistanceCurve());
}

void SoundComponent::Play(SoundType soundType) {
  for (const auto& sound : sounds) {
    // Null entries are skipped. The search ends at the first match, so a second sound of the same
    // type is not reached.
    if (!sound || sound->TypeEnum() != soundType) continue;
    if (SoundSystem* soundSystem = Korvo::GetSystem<SoundSystem>()) soundSystem->Play(this, sound.get());
    return;
  }
}

}  // namespace korvo::game
