#pragma once
// PNG and JPEG through stb. Pixels are RGBA8 rows from the bottom up (the
// GPU's and the screen's order); files store rows from the top down.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace korvo::image {

/// Largest width or height accepted when decoding, in pixels.
inline constexpr int kMaxDimension = 8192;

std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
/// Quality 1..100 (clamped).
std::vector<uint8_t> EncodeJpg(int width, int height, std::span<const Color32> pixels, int quality);

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // bottom row first
};
/// PNG or JPEG; false with a reason on other, bad or oversized data.
bool Decode(std::span<const uint8_t> bytes, Decoded& out, std::string& error);

/// Writes bytes to a file; false with the reason.
bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace korvo::image
