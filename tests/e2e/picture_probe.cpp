// Reads a PNG or JPEG and prints what a shell test needs to tell a drawn
// picture from an empty one:
//   WIDTH HEIGHT COLOURS LIT
// COLOURS is the number of distinct RGB values, LIT the share (0..1) of
// pixels whose brightest channel is above 32 (not black). Exit 1 when the
// file cannot be read or decoded.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/image_codec.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_probe FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "picture_probe: cannot open %s\n", argv[1]);
    return 1;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  korvo::image::Decoded picture;
  std::string error;
  if (!korvo::image::Decode(bytes, picture, error)) {
    std::fprintf(stderr, "picture_probe: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::unordered_set<uint32_t> colours;
  size_t lit = 0;
  for (const korvo::Color32& pixel : picture.pixels) {
    colours.insert(static_cast<uint32_t>(pixel.r) << 16 | static_cast<uint32_t>(pixel.g) << 8 | pixel.b);
    if (pixel.r > 32 || pixel.g > 32 || pixel.b > 32) ++lit;
  }
  const double share =
      picture.pixels.empty() ? 0.0 : static_cast<double>(lit) / static_cast<double>(picture.pixels.size());
  std::printf("%d %d %zu %.3f\n", picture.width, picture.height, colours.size(), share);
  return 0;
}
