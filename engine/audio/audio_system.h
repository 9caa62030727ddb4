#pragma once
// AudioSystem: the world's audio module. It owns the mixer, hands voices to
// sources and keeps every voice's gain, pitch and loop in step with its source
// and mixer group once per frame.
//
// Output: on a windowed run the mixer runs in SDL's audio callback. Headless
// and deterministic (--fixed-dt) runs, SDL's dummy driver, and runs where no
// device opens, pull
// the mix from the frame instead: at the start of every frame the mixer
// renders the frame's length of sound (unscaled time) on the main thread, so
// playback advances exactly with the clock and IsPlaying turns false when a
// clip would have ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/world/world.h"

namespace korvo {

enum class AudioOutput { Device, Pull };

class AudioSystem : public WorldModule {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  /// The audio system of the current world.
  static AudioSystem& Current();

  /// Chosen when the first voice starts or the first frame runs.
  AudioOutput Output() const { return output_; }
  /// Closes the device (if any) and mixes from the frame from now on.
  void UsePullMixing();

  AudioVoiceHandle StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                              bool oneShot);
  void StopVoice(AudioVoiceHandle handle);
  bool IsVoiceSounding(AudioVoiceHandle handle) const;
  /// Seconds played of the voice's clip.
  double VoiceTime(AudioVoiceHandle handle) const;
  /// Every voice of the source whose object has this id.
  bool IsSourceSounding(uint64_t sourceId) const;
  void StopSource(uint64_t sourceId);
  void SetSourcePaused(uint64_t sourceId, bool paused);
  /// Voices started and not yet ended.
  int ActiveVoiceCount() const;

  /// Pull mode only: receives every block the frame mixes (interleaved stereo), for tests and capture.
  std::function<void(std::span<const float>)> outputTap;

  AudioMixer& Mixer() { return *mixer_; }
  void OnPhase(FramePhase phase) override;

 private:
  struct Slot {
    bool inUse = false;
    bool oneShot = false;
    bool paused = false;
    bool stopPending = false;  // the stop command waits for room in the ring
    uint32_t generation = 0;
    uint64_t ownerId = 0;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    float sentLeft = 0.0f;
    float sentRight = 0.0f;
    double sentStep = 1.0;
    bool sentLoop = false;
  };

  void ChooseOutput();
  bool OpenDevice();
  void CloseDevice();
  void PullMix();
  /// Frees ended voices and pushes source and group changes to the mixer.
  void Sync();
  bool Ended(const Slot& slot, int index) const;
  void Send(Slot& slot, int index, MixCommandType type);
  static void Gains(const AudioSource& source, float volumeScale, float& left, float& right);
  static double Step(const AudioSource& source);
  static void DeviceCallback(void* user, uint8_t* stream, int length);

  std::unique_ptr<AudioMixer> mixer_;
  std::vector<Slot> slots_;
  std::vector<float> pullBuffer_;
  int64_t pullOrigin_ = -1;  // clock frame at which pulled mixing began
  int64_t pulledFrames_ = 0;
  uint32_t device_ = 0;
  AudioOutput output_ = AudioOutput::Pull;
  bool outputChosen_ = false;
  int64_t busyWarningFrame_ = -1;
};

}  // namespace korvo
