#pragma once
// AudioMixer: sums playing voices into interleaved stereo floats. The main
// thread sends commands through a lock-free ring; the mixing thread (SDL's
// audio callback, or the main thread itself when mixing is pulled by the
// frame) applies them at the start of every Mix call and publishes each
// voice's position and end through atomics. Mix never allocates or locks.
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/spsc_ring.h"

namespace korvo {

inline constexpr int kMaxVoices = 64;

enum class MixCommandType : uint8_t { Start, Stop, Pause, Resume, SetGain, SetStep, SetLoop };

struct MixCommand {
  MixCommandType type = MixCommandType::Stop;
  uint16_t voice = 0;
  uint32_t generation = 0;      ///< commands for an older generation of the voice are ignored
  const float* data = nullptr;  ///< Start: interleaved samples, kept alive by the sender
  uint32_t frames = 0;
  uint8_t channels = 1;
  bool flag = false;  ///< Start, SetLoop: loop
  bool startPaused = false;
  float gainLeft = 0.0f;  ///< Start, SetGain
  float gainRight = 0.0f;
  double step = 1.0;  ///< Start, SetStep: source frames per output frame (the pitch)
};

class AudioMixer {
 public:
  AudioMixer();

  /// Main thread: false when the ring is full (retry later).
  bool Send(const MixCommand& command) { return commands_.TryPush(command); }

  /// Mixing thread: writes frames * 2 floats (stereo), clamped to [-1, 1].
  void Mix(float* out, uint32_t frames);

  /// The generation whose playback on the voice has ended (or was stopped).
  uint32_t EndedGeneration(int voice) const { return status_[voice].ended.load(std::memory_order_acquire); }
  /// Frames played of the voice's current clip, as of the last Mix.
  uint32_t PositionFrames(int voice) const { return status_[voice].position.load(std::memory_order_acquire); }

 private:
  struct Voice {
    const float* data = nullptr;
    uint32_t frames = 0;
    uint32_t generation = 0;
    int channels = 1;
    double position = 0.0;
    double step = 1.0;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    bool loop = false;
    bool paused = false;
    bool active = false;
  };
  struct Status {
    std::atomic<uint32_t> ended{0};
    std::atomic<uint32_t> position{0};
  };

  void Apply(const MixCommand& command);
  void End(int index);
  void MixVoice(int index, float* out, uint32_t frames);

  SpscRing<MixCommand, 1024> commands_;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<Status, kMaxVoices> status_;
};

}  // namespace korvo
