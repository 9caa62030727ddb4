#pragma once
// AudioClip: a sound held in memory as PCM floats at the mix rate (mono or
// stereo), loaded from a WAV file or synthesized in code. Clips are data
// assets shared by std::shared_ptr; a playing voice keeps its clip alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/world/object.h"

namespace korvo {

class AudioClip : public Object {
 public:
  /// Longer clips are refused: seconds.
  static constexpr double kMaxLengthSeconds = 20.0 * 60.0;

  /// Interleaved samples at sampleRate frames per second; resampled to kMixRate.
  /// Null (logged) when the layout is invalid.
  static std::shared_ptr<AudioClip> Create(std::string name, std::span<const float> samples, int channels,
                                           int sampleRate);
  /// A clip of the given length whose every channel is generator(seconds since start), in [-1, 1].
  static std::shared_ptr<AudioClip> Synthesize(std::string name, double seconds, int channels,
                                               const std::function<float(double)>& generator);
  /// A sine tone; amplitude 0..1, frequency in hertz.
  static std::shared_ptr<AudioClip> Tone(std::string name, double frequency, double seconds,
                                         float amplitude = 0.5f);
  /// Decodes WAV bytes; null with an error naming sourceName when damaged or unsupported.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes,
                                            const std::string& sourceName);
  /// Reads and decodes a WAV file; null with an error naming the file on failure.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  int Channels() const { return channels_; }
  /// Always kMixRate.
  int Frequency() const { return kMixRate; }
  /// Frames (samples per channel).
  uint32_t Frames() const { return frames_; }
  /// Seconds.
  double Length() const { return static_cast<double>(frames_) / kMixRate; }
  std::span<const float> Samples() const { return samples_; }

  AudioClip(std::string name, std::vector<float> samples, int channels);

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  uint32_t frames_;
};

/// Linear-interpolation resampling of interleaved samples.
std::vector<float> Resample(std::span<const float> samples, int channels, int fromRate, int toRate);

}  // namespace korvo
