/*
 * Turns the bytes of a WAV file into interleaved floats and refuses what it cannot decode. ReadWav
 * first walks the chunks, noting the format fields and where the samples lie, and judges most of
 * them only after the walk, so the two chunks may come in either order. Then it sizes the output
 * and runs DecodeSample on each value. The output is cleared on entry and filled last, so a failed
 * call leaves it empty.
 */
#include "engine/audio/wav_reader.h"

#include <fmt/format.h>

#include <cstring>

namespace korvo {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 768000;
// Far beyond any sound effect or music track; refuses absurd headers early.
constexpr size_t kMaxSamples = size_t{1} << 28;

// Assembling the value byte by byte gives the same result on any host byte order and needs no
// alignment.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Integers are divided by half their range, so 16-bit -32768 becomes -1 and 32767 lands just below
// 1. Floats may exceed the range in the file and are clamped.
float DecodeSample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float value;
    const uint32_t raw = ReadU32(p);
    std::memcpy(&value, &raw, sizeof value);
    if (value != value) return 0.0f;  // NaN would poison the whole mix
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
  }
  switch (bits) {
    case 8:
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
    case 16:
      return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
      int32_t value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                           (static_cast<uint32_t>(p[2]) << 16));
      // Extends the sign from bit 23: 0xFFFFFF becomes -1.
      if (value & 0x800000) value -= 0x1000000;
      return static_cast<float>(value) / 8388608.0f;
    }
    default:
      // Only 32-bit integers get here, since ReadWav refuses other sizes. The double holds them
      // exactly, so rounding happens once.
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0);
  }
}

}  // namespace

bool ReadWav(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
  out = {};
  // The length is tested first, so the comparisons never read past the end. The size field in
  // bytes 4 to 7 is not consulted.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;

  size_t offset = 12;
  // Fewer than 8 bytes at the end cannot hold a chunk header and are ignored.
  while (offset + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + offset;
    const size_t size = ReadU32(chunk + 4);
    const size_t available = bytes.size() - offset - 8;
    // Once this check has passed, the whole body lies inside the input, so later reads need only
    // respect the chunk's own size.
    if (size > available) {
      error = fmt::format("chunk '{}' claims {} bytes but only {} remain",
                          std::string(reinterpret_cast<const char*>(chunk), 4), size, available);
      return false;
    }
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) {
        error = "format chunk is too short";
        return false;
      }
      format = ReadU16(body);
      channels = ReadU16(body + 2);
      rate = ReadU32(body + 4);
      blockAlign = ReadU16(body + 12);
      bits = ReadU16(body + 14);
      if (format == kFormatExtensible) {
        if (size < 40) {
          error = "extensible format chunk is too short";
          return false;
        }
        format = ReadU16(body + 24);  // the sub-format GUID starts with the plain format tag
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // If several data chunks appear, the last one wins. Chunks with other names are skipped.
      data = body;
      dataSize = size;
    }
    // A 5-byte body moves the offset by 14. If the final pad byte is absent, the offset ends one
    // past the input and the loop stops.
    offset += 8 + size + (size & 1);  // chunks are padded to even sizes
  }

  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  const bool isFloat = format == kFormatFloat;
  if (format != kFormatPcm && !isFloat) {
    error = fmt::format("unsupported sample format {} (only PCM and 32-bit float)", format);
    return false;
  }
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    error = fmt::format("unsupported {} of {} bits", isFloat ? "float" : "PCM", bits);
    return false;
  }
  if (channels != 1 && channels != 2) {
    error = fmt::format("unsupported channel count {} (mono or stereo only)", channels);
    return false;
  }
  if (rate < kMinSampleRate || rate > kMaxSampleRate) {
    error = fmt::format("unsupported sample rate {}", rate);
    return false;
  }
  const size_t bytesPerSample = bits / 8u;
  // This also guards the division below: with at least 8 bits and one channel, the block size
  // cannot be zero. 16-bit stereo must give 4.
  if (blockAlign != bytesPerSample * channels) {
    error = fmt::format("block size {} does not match {} channels of {} bits", blockAlign, channels, bits);
    return false;
  }
  // An incomplete last frame is dropped: 10 bytes in blocks of 4 make 2 frames.
  const size_t frames = dataSize / blockAlign;
  if (frames * channels > kMaxSamples) {
    error = "data chunk is too large";
    return false;
  }
  out.channels = channels;
  out.sampleRate = static_cast<int>(rate);
  out.samples.resize(frames * channels);
  for (size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = DecodeSample(data + i * bytesPerSample, bits, isFloat);
  return true;
}

}  // namespace korvo
