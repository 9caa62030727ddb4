// png_pixel FILE X Y: prints the red, green, blue and alpha of the pixel at
// window coordinates X, Y (from the top-left corner) of a PNG, for the
// whole-game scripts that look at the player's screenshots.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/image_codec.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_pixel FILE X Y\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  korvo::image::Decoded image;
  std::string error;
  if (!korvo::image::Decode(bytes, image, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const int x = std::stoi(argv[2]);
  const int y = std::stoi(argv[3]);
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
    std::fprintf(stderr, "%s: %d,%d lies outside %dx%d\n", argv[1], x, y, image.width, image.height);
    return 1;
  }
  // Rows are stored bottom row first.
  const korvo::Color32& pixel = image.pixels[static_cast<size_t>((image.height - 1 - y) * image.width + x)];
  std::printf("%d %d %d %d\n", pixel.r, pixel.g, pixel.b, pixel.a);
  return 0;
}
