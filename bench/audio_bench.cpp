// Mixing N voices for 10 ms of 48 kHz stereo, against a plain loop doing the
// same work at its best: each voice scaled by its left and right gain and
// summed into the output, then clamped, through pointers the compiler may
// assume apart (without __restrict the sum stays scalar, since out and the
// sources could alias).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/audio_mixer.h"

namespace {

constexpr uint32_t kBlockFrames = korvo::kMixRate / 100;  // 10 ms
constexpr uint32_t kClipFrames = korvo::kMixRate;         // one second, looping
constexpr float kGain = 0.8f;

std::vector<std::vector<float>> MakeClips(int count) {
  std::vector<std::vector<float>> clips(static_cast<size_t>(count));
  for (int v = 0; v < count; ++v) {
    clips[static_cast<size_t>(v)].resize(size_t{kClipFrames} * 2);
    for (uint32_t i = 0; i < kClipFrames * 2; ++i)
      clips[static_cast<size_t>(v)][i] = 0.05f * std::sin(0.001f * static_cast<float>(i * (v + 1)));
  }
  return clips;
}

void BM_AudioMix_Korvo(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const auto clips = MakeClips(voices);
  korvo::AudioMixer mixer;
  for (int v = 0; v < voices; ++v) {
    korvo::MixCommand start;
    start.type = korvo::MixCommandType::Start;
    start.voice = static_cast<uint16_t>(v);
    start.generation = 1;
    start.data = clips[static_cast<size_t>(v)].data();
    start.frames = kClipFrames;
    start.channels = 2;
    start.flag = true;
    start.gainLeft = start.gainRight = kGain;
    mixer.Send(start);
  }
  std::vector<float> out(size_t{kBlockFrames} * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlockFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * voices * kBlockFrames);
}
BENCHMARK(BM_AudioMix_Korvo)->Arg(16);

void AddScaled(float* __restrict out, const float* __restrict source, uint32_t frames, float left,
               float right) {
  // Four stereo frames at a time against a matching row of gains: one vector
  // multiply-add per row.
  const float gains[8] = {left, right, left, right, left, right, left, right};
  uint32_t i = 0;
  for (; i + 4 <= frames; i += 4)
    for (uint32_t k = 0; k < 8; ++k) out[2 * i + k] += source[2 * i + k] * gains[k];
  for (; i < frames; ++i) {
    out[2 * i] += source[2 * i] * left;
    out[2 * i + 1] += source[2 * i + 1] * right;
  }
}

void Clamp(float* __restrict out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void BM_AudioMix_Baseline(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const auto clips = MakeClips(voices);
  std::vector<float> out(size_t{kBlockFrames} * 2);
  uint32_t position = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (int v = 0; v < voices; ++v) {
      const float* source = clips[static_cast<size_t>(v)].data() + size_t{position} * 2;
      AddScaled(out.data(), source, kBlockFrames, kGain, kGain);
    }
    Clamp(out.data(), out.size());
    position = (position + kBlockFrames) % (kClipFrames - kBlockFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * voices * kBlockFrames);
}
BENCHMARK(BM_AudioMix_Baseline)->Arg(16);

}  // namespace
