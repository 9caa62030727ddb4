#pragma once
// Texture2D: RGBA8 pixels on the CPU (bottom row first, like the screen),
// copied to the GPU by Apply. ReadPixels copies from the active render target.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace korvo {

struct PixelRect {
  int x = 0, y = 0;  // bottom-left corner, pixels
  int width = 0, height = 0;
};

class Texture2D : public Texture {
 public:
  /// Negative sizes are refused (logged) and give an empty texture.
  Texture2D(int width, int height);
  ~Texture2D() override;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  unsigned GlTexture() const override { return texture_; }

  /// Outside the texture reads as clear black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  Color32 GetPixel32(int x, int y) const;
  std::span<const Color32> GetPixels32() const { return pixels_; }
  std::span<Color32> MutablePixels32() { return pixels_; }
  /// Every pixel at once.
  void Fill(const Color& color);
  /// New size; the pixels are cleared.
  void Reinitialize(int width, int height);

  /// Copies a rectangle of the active render target (or the screen) to (destX, destY);
  /// the part outside either side is left out. Call Apply to see it on the GPU.
  void ReadPixels(const PixelRect& source, int destX, int destY);
  /// Uploads the pixels; the GPU texture is created once and only recreated on a size change.
  void Apply();

  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
  /// Replaces size and pixels from PNG or JPEG bytes and applies them; false (logged) on bad data.
  bool LoadImage(std::span<const uint8_t> bytes);

 private:
  std::vector<Color32> pixels_;
  unsigned texture_ = 0;
  glm::ivec2 uploadedSize_{0};
};

}  // namespace korvo
