#pragma once
// AudioSource: plays clips from a scene object. Play restarts the source's
// own clip from the start; PlayOneShot layers extra voices that overlap
// whatever plays. Volume, pitch, pan, loop and the output group are read by
// the audio system every frame, so changes apply while a voice plays.
//
// The 3D settings (priority, spatial blend, reverb-zone mix, Doppler level,
// spread, distances, roll-off) are stored and copied with the source; the
// mixer plays every voice as 2D sound.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/rolloff_curve.h"
#include "engine/world/component.h"

namespace korvo {

class AudioSystem;

/// A voice started by a source; stale once the voice ends or is reused.
struct AudioVoiceHandle {
  int slot = -1;
  uint32_t generation = 0;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// Copies the settings; the copy plays nothing until told to.
  AudioSource(const AudioSource& other);

  std::shared_ptr<AudioClip> clip;
  /// 0..1.
  float volume = 1.0f;
  /// Playback speed: 1 is normal, 2 an octave up; negative values play as 0 (held).
  float pitch = 1.0f;
  bool loop = false;
  /// Plays the clip whenever the source becomes enabled (created, re-activated, respawned).
  bool playOnCreated = true;
  /// Null sends the output straight to the master bus.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  /// -1 (left) to 1 (right).
  float panStereo = 0.0f;

  /// 0 (most important) to 256.
  int priority = 128;
  /// 0 (2D) to 1 (3D).
  float spatialBlend = 0.0f;
  float reverbZoneMix = 1.0f;
  float dopplerLevel = 1.0f;
  /// Degrees, 0..360.
  float spread = 0.0f;
  /// World units.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  /// Used when rolloffMode is Custom.
  const RolloffCurve& GetCustomCurve() const { return customCurve_; }
  void SetCustomCurve(RolloffCurve curve) { customCurve_ = std::move(curve); }

  /// Starts the clip from its beginning, replacing what Play started before.
  void Play();
  /// Plays another clip once on top of everything else; volumeScale multiplies the volume.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);
  /// Holds every voice of the source at its position.
  void Pause();
  /// Resumes paused voices where they stopped.
  void UnPause();
  /// Ends every voice of the source.
  void Stop();
  /// True while any voice of the source sounds (paused voices do not).
  bool IsPlaying() const;
  /// Seconds into the clip started by Play (0 when none).
  double Time() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  AudioSystem* System() const;

  RolloffCurve customCurve_ = RolloffCurve::FallingLinearly();
  AudioVoiceHandle mainVoice_;
};

}  // namespace korvo
