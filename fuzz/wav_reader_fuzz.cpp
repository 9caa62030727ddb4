// Any bytes given to the WAV reader either decode into whole frames of
// samples in [-1, 1] or are refused with a reason; nothing crashes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvo::WavData wav;
  std::string error;
  if (korvo::ReadWav(std::span<const uint8_t>(data, size), wav, error)) {
    if (wav.channels != 1 && wav.channels != 2) std::abort();
    if (wav.samples.size() % static_cast<size_t>(wav.channels) != 0) std::abort();
    for (float sample : wav.samples)
      if (!(sample >= -1.0f && sample <= 1.0f)) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
