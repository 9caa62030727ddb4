/*
 * Applies the queued commands to the voice table, adds the active, unpaused voices into a zeroed
 * stereo buffer and clips the sum. The voice table belongs to the mixing thread alone; what the
 * main thread may see goes out through the atomics in status_. A generation number ties commands
 * and end reports to one playback, so a late command cannot touch the sound that has since taken
 * over the voice.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace korvo {

namespace {
// The loops below work in fixed blocks so that the compiler unrolls and
// vectorizes them at -O2 (a loop of unknown length is left scalar there).
constexpr uint32_t kBlock = 4;  // frames

/// target += source * gain, interleaved stereo into stereo.
void AddStereo(float* __restrict target, const float* __restrict source, uint32_t frames, float left,
               float right) {
  // Gains are laid out like the samples, so one flat loop handles four stereo frames, eight
  // floats, at a time.
  const float gains[2 * kBlock] = {left, right, left, right, left, right, left, right};
  uint32_t i = 0;
  for (; i + kBlock <= frames; i += kBlock, target += 2 * kBlock, source += 2 * kBlock)
    for (size_t k = 0; k < 2 * kBlock; ++k) target[k] += source[k] * gains[k];
  // Takes the frames that do not fill a block: of 10 frames, the loop above does 8 and this one 2.
  for (; i < frames; ++i, target += 2, source += 2) {
    target[0] += source[0] * left;
    target[1] += source[1] * right;
  }
}

/// target += source * gain, mono spread into stereo.
void AddMono(float* __restrict target, const float* __restrict source, uint32_t frames, float left,
             float right) {
  uint32_t i = 0;
  for (; i + kBlock <= frames; i += kBlock, target += 2 * kBlock, source += kBlock) {
    for (size_t k = 0; k < kBlock; ++k) {
      target[2 * k] += source[k] * left;
      target[2 * k + 1] += source[k] * right;
    }
  }
  for (; i < frames; ++i, target += 2, ++source) {
    target[0] += source[0] * left;
    target[1] += source[0] * right;
  }
}

/// A hard clip keeps an overloaded mix from reaching the device out of range.
void Clip(float* samples, size_t count) {
  // The argument order matters for NaN: std::max returns its first argument when the comparison is
  // false, so NaN becomes -1 instead of passing through.
  size_t i = 0;
  for (; i + 8 <= count; i += 8, samples += 8)
    for (size_t k = 0; k < 8; ++k) samples[k] = std::min(1.0f, std::max(-1.0f, samples[k]));
  for (; i < count; ++i, ++samples) *samples = std::min(1.0f, std::max(-1.0f, *samples));
}
}  // namespace

AudioMixer::AudioMixer() = default;

void AudioMixer::Apply(const MixCommand& command) {
  if (command.voice >= kMaxVoices) return;
  Voice& voice = voices_[command.voice];
  // Start skips the generation test below because it brings the new generation. It replaces
  // whatever the voice was playing, without an end report for the old sound.
  if (command.type == MixCommandType::Start) {
    voice = Voice{};
    voice.data = command.data;
    voice.frames = command.frames;
    voice.channels = command.channels == 2 ? 2 : 1;
    voice.generation = command.generation;
    voice.step = command.step;
    voice.gainLeft = command.gainLeft;
    voice.gainRight = command.gainRight;
    voice.loop = command.flag;
    voice.paused = command.startPaused;
    voice.active = true;
    status_[command.voice].position.store(0, std::memory_order_relaxed);
    // An empty clip ends at once, so its sender still gets the end report. It must not reach
    // MixVoice, where a looping voice of zero frames would never use up the buffer.
    if (!voice.data || voice.frames == 0) End(command.voice);
    return;
  }
  // The voice may have ended by itself or been restarted while the command waited in the ring.
  if (!voice.active || voice.generation != command.generation) return;
  switch (command.type) {
    case MixCommandType::Stop:
      End(command.voice);
      break;
    case MixCommandType::Pause:
      voice.paused = true;
      break;
    case MixCommandType::Resume:
      voice.paused = false;
      break;
    case MixCommandType::SetGain:
      voice.gainLeft = command.gainLeft;
      voice.gainRight = command.gainRight;
      break;
    case MixCommandType::SetStep:
      voice.step = command.step;
      break;
    case MixCommandType::SetLoop:
      voice.loop = command.flag;
      break;
    case MixCommandType::Start:
      break;
  }
}

void AudioMixer::End(int index) {
  Voice& voice = voices_[index];
  voice.active = false;
  voice.data = nullptr;
  // Stored after the data pointer is dropped. The release order pairs with the acquire in
  // EndedGeneration, so whoever sees this generation knows the mixer no longer reads its samples.
  status_[index].ended.store(voice.generation, std::memory_order_release);
}

void AudioMixer::MixVoice(int index, float* out, uint32_t frames) {
  Voice& voice = voices_[index];
  const float* data = voice.data;
  const float left = voice.gainLeft;
  const float right = voice.gainRight;
  const double whole = std::floor(voice.position);
  // A voice left at a position such as 10.5 by an earlier pitch stays on the interpolating path
  // even when its step is 1 again.
  if (voice.step == 1.0 && whole == voice.position) {
    // Clips are stored at the mix rate, so unpitched voices copy straight through.
    uint32_t position = static_cast<uint32_t>(whole);
    while (frames > 0) {
      // Runs to the end of the buffer or the clip, whichever is nearer. A looping clip of 300
      // frames in a 512-frame buffer adds 300, wraps to 0 and adds 212. The position is below
      // voice.frames on entry, so count is not zero.
      const uint32_t count = std::min(frames, voice.frames - position);
      if (voice.channels == 2) {
        AddStereo(out, data + size_t{position} * 2, count, left, right);
      } else {
        AddMono(out, data + position, count, left, right);
      }
      position += count;
      out += size_t{count} * 2;
      frames -= count;
      if (position >= voice.frames) {
        if (!voice.loop) {
          End(index);
          return;
        }
        position = 0;
      }
    }
    voice.position = position;
    return;
  }
  const double length = voice.frames;
  double position = voice.position;
  for (uint32_t i = 0; i < frames; ++i) {
    const auto at = static_cast<uint32_t>(position);
    const float t = static_cast<float>(position - at);
    uint32_t next = at + 1;
    // On the last frame a loop blends towards frame 0, which keeps the join smooth; otherwise the
    // last frame is held.
    if (next >= voice.frames) next = voice.loop ? 0 : at;
    float sampleLeft, sampleRight;
    if (voice.channels == 2) {
      sampleLeft = data[2 * at] + (data[2 * next] - data[2 * at]) * t;
      sampleRight = data[2 * at + 1] + (data[2 * next + 1] - data[2 * at + 1]) * t;
    } else {
      sampleLeft = sampleRight = data[at] + (data[next] - data[at]) * t;
    }
    out[2 * i] += sampleLeft * left;
    out[2 * i + 1] += sampleRight * right;
    position += voice.step;
    if (position >= length) {
      if (!voice.loop) {
        End(index);
        return;
      }
      // One large step can pass the end several times over, so a single subtraction is not enough:
      // with length 100, position 350 becomes 50.
      position = std::fmod(position, length);
    }
  }
  voice.position = position;
}

void AudioMixer::Mix(float* out, uint32_t frames) {
  MixCommand command;
  while (commands_.TryPop(command)) Apply(command);
  std::fill(out, out + size_t{frames} * 2, 0.0f);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& voice = voices_[i];
    if (!voice.active) continue;
    if (!voice.paused) MixVoice(i, out, frames);
    // Tested again because MixVoice may just have ended the voice; its last published position
    // then stays. A paused voice publishes its unchanged position.
    if (voice.active)
      status_[i].position.store(static_cast<uint32_t>(voice.position), std::memory_order_release);
  }
  Clip(out, size_t{frames} * 2);
}

}  // namespace korvo
