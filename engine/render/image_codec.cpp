#include "engine/render/image_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvo::image {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

/// stb's own flip switch is process-wide, so rows are flipped here instead.
std::vector<Color32> TopDown(int width, int height, std::span<const Color32> pixels) {
  std::vector<Color32> flipped(pixels.size());
  const auto w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * w), w,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * w));
  return flipped;
}

/// The packaged decoder builds a Huffman table from as many code lengths as a
/// JPEG's DHT segment claims, past the 256 symbols its table holds. Every place
/// it could take for a DHT segment (each 0xFF 0xC4 pair) is read here the way it
/// reads one, zeros past the end of the file included, and a table claiming
/// more is refused first. Files we write never hold such a pair elsewhere
/// (coded data stuffs each 0xFF), so nothing readable is turned away.
bool JpegTablesFit(std::span<const uint8_t> bytes) {
  auto byteAt = [&](size_t i) -> int { return i < bytes.size() ? bytes[i] : 0; };
  for (size_t at = 0; at + 1 < bytes.size(); ++at) {
    if (bytes[at] != 0xff || bytes[at + 1] != 0xc4) continue;
    size_t next = at + 2;
    int left = ((byteAt(next) << 8) | byteAt(next + 1)) - 2;
    next += 2;
    while (left > 0) {
      const int q = byteAt(next++);
      if ((q >> 4) > 1 || (q & 15) > 3) break;  // the decoder stops here too
      int symbols = 0;
      for (int i = 0; i < 16; ++i) symbols += byteAt(next++);
      if (symbols > 256) return false;
      next += static_cast<size_t>(symbols);
      left -= 17 + symbols;
    }
  }
  return true;
}

/// Every PNG chunk must fit in the file: the decoder grows its buffer to the
/// length a chunk claims before reading it, so a few bytes could ask for gigabytes.
bool PngChunksFit(std::span<const uint8_t> bytes) {
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const size_t length = (static_cast<size_t>(bytes[at]) << 24) |
                          (static_cast<size_t>(bytes[at + 1]) << 16) |
                          (static_cast<size_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    if (length > bytes.size() - at - 8) return false;
    at += 12 + length;  // length, type, data, checksum
  }
  return true;
}

bool Valid(int width, int height, std::span<const Color32> pixels) {
  return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels) {
  std::vector<uint8_t> out;
  if (!Valid(width, height, pixels)) return out;
  const std::vector<Color32> rows = TopDown(width, height, pixels);
  stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rows.data(), width * 4);
  return out;
}

std::vector<uint8_t> EncodeJpg(int width, int height, std::span<const Color32> pixels, int quality) {
  std::vector<uint8_t> out;
  if (!Valid(width, height, pixels)) return out;
  const std::vector<Color32> rows = TopDown(width, height, pixels);
  stbi_write_jpg_to_func(AppendBytes, &out, width, height, 4, rows.data(), std::clamp(quality, 1, 100));
  return out;
}

bool Decode(std::span<const uint8_t> bytes, Decoded& out, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "no image data";
    return false;
  }
  // Only the two formats the game uses: stb's other readers see little testing.
  const bool png =
      bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
  if (!png && !jpeg) {
    error = "not a PNG or JPEG image";
    return false;
  }
  if (png && !PngChunksFit(bytes)) {
    error = "not a readable image: a PNG chunk runs past the end of the file";
    return false;
  }
  if (jpeg && !JpegTablesFit(bytes)) {
    error = "not a readable image: a Huffman table holds more than 256 codes";
    return false;
  }
  const auto length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    error = std::string("not a readable image: ") + stbi_failure_reason();
    return false;
  }
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
    error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
            std::to_string(kMaxDimension);
    return false;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!data) {
    error = std::string("image could not be decoded: ") + stbi_failure_reason();
    return false;
  }
  out.width = width;
  out.height = height;
  std::span<const Color32> rows(reinterpret_cast<const Color32*>(data),
                                static_cast<size_t>(width) * static_cast<size_t>(height));
  out.pixels = TopDown(width, height, rows);  // the same flip turns top-down into bottom-up
  stbi_image_free(data);
  return true;
}

bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
    return false;
  }
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  const bool closed = std::fclose(file) == 0;
  if (written != bytes.size() || !closed) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace korvo::image
