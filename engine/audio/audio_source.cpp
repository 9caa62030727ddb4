/*
 * Turns play, pause and stop requests on a scene component into calls on its world's audio system,
 * which owns the voices. The source keeps one handle, for the voice last started by Play; one-shot
 * voices are reached through the source's id alone. Enabling the component may start its clip, and
 * disabling or destroying it ends its voices.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/world/game_object.h"

namespace korvo {

// mainVoice_ is left out on purpose: with the default handle, the copy cannot stop or time the
// voice of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnCreated(other.playOnCreated),
      outputAudioMixerGroup(other.outputAudioMixerGroup),
      panStereo(other.panStereo),
      priority(other.priority),
      spatialBlend(other.spatialBlend),
      reverbZoneMix(other.reverbZoneMix),
      dopplerLevel(other.dopplerLevel),
      spread(other.spread),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloffMode(other.rolloffMode),
      customCurve_(other.customCurve_) {}

AudioSystem* AudioSource::System() const {
  GameObject* object = GetGameObject();
  if (!object || !object->GetWorld()) return nullptr;
  return &object->GetWorld()->Module<AudioSystem>();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '{}' cannot play while it is disabled or inactive", Name());
    return;
  }
  AudioSystem* system = System();
  if (!system) return;
  // Comes before the clip check, so Play with no clip still ends the previous voice. A stale
  // handle does nothing here, as StopVoice compares generations.
  system->StopVoice(mainVoice_);
  mainVoice_ = {};
  if (!clip) {
    Log::Warning("AudioSource on '{}' has no clip to play", Name());
    return;
  }
  // When no voice can be started the returned handle is empty, and Time() then reads 0.
  mainVoice_ = system->StartVoice(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    Log::Warning("PlayOneShot on '{}' was given no clip", Name());
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '{}' cannot play while it is disabled or inactive", Name());
    return;
  }
  // The handle is dropped, so a later Play does not cut this voice short, while Stop and Pause
  // still find it by id.
  if (AudioSystem* system = System()) system->StartVoice(*this, std::move(oneShotClip), volumeScale, true);
}

void AudioSource::Pause() {
  if (AudioSystem* system = System()) system->SetSourcePaused(Id(), true);
}

void AudioSource::UnPause() {
  if (AudioSystem* system = System()) system->SetSourcePaused(Id(), false);
}

void AudioSource::Stop() {
  AudioSystem* system = System();
  mainVoice_ = {};
  if (system) system->StopSource(Id());
}

bool AudioSource::IsPlaying() const {
  const GameObject* object = GetGameObject();
  if (!object || !object->GetWorld()) return false;
  const AudioSystem* system = object->GetWorld()->FindModule<AudioSystem>();
  return system && system->IsSourceSounding(Id());
}

double AudioSource::Time() const {
  const GameObject* object = GetGameObject();
  if (!object || !object->GetWorld()) return 0.0;
  const AudioSystem* system = object->GetWorld()->FindModule<AudioSystem>();
  return system ? system->VoiceTime(mainVoice_) : 0.0;
}

void AudioSource::OnEnabled() {
  if (playOnCreated && clip) Play();
}

void AudioSource::OnDisabled() {
  if (GetGameObject() && GetGameObject()->GetWorld()->FindModule<AudioSystem>()) Stop();
}

// A source disabled before it is destroyed may pass through Stop twice; the second pass finds no
// voice under its id.
void AudioSource::OnDestroyed() { OnDisabled(); }

}  // namespace korvo
