/*
 * Builds clips from files, raw samples or generator functions. LoadWav reads a file into bytes,
 * FromWav decodes them, and Create checks the layout and resamples to the mix rate. Tone goes
 * through Synthesize, which computes its samples at that rate directly and so skips Create. These
 * functions log a refusal and return null, so callers must test the pointer.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/audio/wav_reader.h"
#include "engine/core/log.h"

namespace korvo {

namespace {
// Files larger than this are refused rather than read whole into memory.
constexpr std::streamoff kMaxWavFileBytes = std::streamoff{512} << 20;
}  // namespace

// Checks nothing itself: channels must not be zero and the samples must already be at kMixRate.
// The frame count reads samples_, not the moved-from parameter, and relies on samples_ being
// declared before frames_.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frames_(static_cast<uint32_t>(samples_.size() / static_cast<size_t>(channels))) {}

// Maps each output frame back to a fractional source position and blends the two frames around it.
// From 24000 to 48000 the step is 0.5, so output frame 3 lies at 1.5, halfway between source
// frames 1 and 2. Channels and both rates must be positive, which Create checks before calling.
std::vector<float> Resample(std::span<const float> samples, int channels, int fromRate, int toRate) {
  if (fromRate == toRate || samples.empty()) return {samples.begin(), samples.end()};
  const size_t inFrames = samples.size() / static_cast<size_t>(channels);
  const auto outFrames = static_cast<size_t>(
      std::llround(static_cast<double>(inFrames) * toRate / static_cast<double>(fromRate)));
  std::vector<float> out(outFrames * static_cast<size_t>(channels));
  const double step = static_cast<double>(fromRate) / toRate;
  for (size_t frame = 0; frame < outFrames; ++frame) {
    const double position = static_cast<double>(frame) * step;
    const size_t index = static_cast<size_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(index));
    // The last source frame has no successor, so it is blended with itself instead of reading past
    // the end.
    const size_t next = index + 1 < inFrames ? index + 1 : inFrames - 1;
    for (int c = 0; c < channels; ++c) {
      const float a = samples[index * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      const float b = samples[next * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      out[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] = a + (b - a) * t;
    }
  }
  return out;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const float> samples, int channels,
                                             int sampleRate) {
  if (channels != 1 && channels != 2) {
    Log::Error("Audio clip '{}' refused: {} channels (mono or stereo only)", name, channels);
    return nullptr;
  }
  if (sampleRate <= 0) {
    Log::Error("Audio clip '{}' refused: sample rate {}", name, sampleRate);
    return nullptr;
  }
  // The resampler and the mixer index by whole frames; seven stereo samples, for instance, would
  // leave half a frame over.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("Audio clip '{}' refused: {} samples do not make whole frames of {} channels", name,
               samples.size(), channels);
    return nullptr;
  }
  // Checked before resampling: a tiny file at a very low rate would otherwise grow enormous.
  const double seconds = static_cast<double>(samples.size() / static_cast<size_t>(channels)) / sampleRate;
  if (seconds > kMaxLengthSeconds) {
    Log::Error("Audio clip '{}' refused: {:.0f} s is longer than {:.0f} s", name, seconds, kMaxLengthSeconds);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), Resample(samples, channels, sampleRate, kMixRate),
                                     channels);
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, double seconds, int channels,
                                                 const std::function<float(double)>& generator) {
  // The length test is written as a negation so that NaN is refused as well.
  if (!(seconds >= 0.0) || seconds > kMaxLengthSeconds || (channels != 1 && channels != 2) || !generator) {
    Log::AssertFailure("Audio clip '{}' refused: cannot synthesize {} s of {} channels", name, seconds,
                       channels);
    return nullptr;
  }
  const auto frames = static_cast<size_t>(std::llround(seconds * kMixRate));
  std::vector<float> samples(frames * static_cast<size_t>(channels));
  for (size_t frame = 0; frame < frames; ++frame) {
    // Called once per frame in rising time order, not once per channel, so a generator that keeps
    // state advances evenly for stereo too.
    const float value = generator(static_cast<double>(frame) / kMixRate);
    for (int c = 0; c < channels; ++c)
      samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)] = value;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, double frequency, double seconds,
                                           float amplitude) {
  return Synthesize(std::move(name), seconds, 1, [=](double t) {
    return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * t));
  });
}

// A decoding error is logged under sourceName, while anything Create refuses is logged under the
// clip's own name.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes,
                                              const std::string& sourceName) {
  WavData wav;
  std::string error;
  if (!ReadWav(bytes, wav, error)) {
    Log::Error("WAV file '{}' could not be read: {}", sourceName, error);
    return nullptr;
  }
  return Create(std::move(name), wav.samples, wav.channels, wav.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  // Opened at the end, so that tellg gives the file size before anything is read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("WAV file '{}' could not be opened", path);
    return nullptr;
  }
  const std::streamoff size = in.tellg();
  // tellg returns -1 on failure, which must be caught before the cast to an unsigned length below.
  if (size < 0 || size > kMaxWavFileBytes) {
    Log::Error("WAV file '{}' could not be read: size {} bytes is out of range", path, size);
    return nullptr;
  }
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Log::Error("WAV file '{}' could not be read", path);
    return nullptr;
  }
  const size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // Drops only the last extension: "audio/click.wav" gives "click" and "a.b.wav" gives "a.b". A
  // dot in first place is kept, so the name does not become empty.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return FromWav(std::move(name), bytes, path);
}

}  // namespace korvo
