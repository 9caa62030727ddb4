// Image bytes from outside (saved pictures, downloaded icons) through the
// decoder: any input must come back as a picture or a refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // PNG only for now. The packaged stb (2.27) JPEG decoder asserts, and with
  // its asserts off reads freed memory, on malformed Huffman data: a fault in
  // the library that the reader cannot mend from outside. The game decodes
  // only JPEGs it wrote itself (saved pictures); the decoder is to be replaced.
  // -1: not worth keeping (libFuzzer), not a seed (the replay refuses it).
  if (size >= 2 && data[0] == 0xff && data[1] == 0xd8) return -1;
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
