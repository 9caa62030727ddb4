#pragma once
// Reads RIFF/WAVE bytes: PCM integers of 8, 16, 24 or 32 bits and 32-bit
// floats (plain or WAVE_FORMAT_EXTENSIBLE), mono or stereo, any rate.
// Samples come out as interleaved floats in [-1, 1] at the file's own rate.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvo {

struct WavData {
  int channels = 0;            ///< 1 or 2
  int sampleRate = 0;          ///< frames per second, as stored in the file
  std::vector<float> samples;  ///< interleaved, channels * frames values
};

/// Fills out and returns true, or returns false with a one-line reason in error.
bool ReadWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);

}  // namespace korvo
