// Image bytes from outside (saved pictures, downloaded icons) through the
// decoder: any input must come back as a picture or a refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvo::image::Decoded decoded;
  std::string error;
  if (korvo::image::Decode(std::span<const uint8_t>(data, size), decoded, error)) {
    if (decoded.pixels.size() != static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height))
      __builtin_trap();
    // What was read can be written again.
    korvo::image::EncodePng(decoded.width, decoded.height, decoded.pixels);
  }
  return 0;
}
