/*
 * Edits an image in CPU memory, stored row by row, and copies it to an OpenGL texture on request.
 * SetPixel, Fill and ReadPixels touch only the CPU copy, so Apply has to follow before drawing
 * shows them; LoadImage applies by itself. The GPU texture is made by the first Apply that has a
 * context and a non-empty size.
 */
#include "engine/render/texture_2d.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_texture.h"

namespace korvo {

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

Texture2D::~Texture2D() {
  if (texture_ && HasGpuContext()) glDeleteTextures(1, &texture_);
}

void Texture2D::Reinitialize(int width, int height) {
  if (width < 0 || height < 0 || width > image::kMaxDimension || height > image::kMaxDimension) {
    Log::AssertFailure("Texture2D size {}x{} refused: each side must be 0..{}", width, height,
                       image::kMaxDimension);
    // Both sides drop to zero, so a request for 100x-1 gives 0x0 and not 100x0.
    width = height = 0;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 0});
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = ToColor32(color);
}

void Texture2D::Fill(const Color& color) { std::fill(pixels_.begin(), pixels_.end(), ToColor32(color)); }

void Texture2D::ReadPixels(const PixelRect& source, int destX, int destY) {
  if (!HasGpuContext()) {
    Log::Error("Texture2D.ReadPixels: no OpenGL context");
    return;
  }
  // Clip against the destination; the driver clips against the source.
  int x = source.x, y = source.y, w = source.width, h = source.height;
  // A negative destination skips that many source pixels: destX = -10 with x = 0 and w = 50
  // becomes x = 10, w = 40, destX = 0.
  if (destX < 0) {
    x -= destX;
    w += destX;
    destX = 0;
  }
  if (destY < 0) {
    y -= destY;
    h += destY;
    destY = 0;
  }
  // Keeps destX + w within the row; a destination past the edge makes w negative and ends the call
  // below.
  w = std::min(w, width_ - destX);
  h = std::min(h, height_ - destY);
  if (w <= 0 || h <= 0) return;
  RenderTexture::BindActiveForRead();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Makes the driver step by whole rows of this texture, so a narrower rectangle leaves the pixels
  // beside it alone.
  glPixelStorei(GL_PACK_ROW_LENGTH, width_);
  glReadPixels(
      x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
      pixels_.data() + static_cast<size_t>(destY) * static_cast<size_t>(width_) + static_cast<size_t>(destX));
  // Pack state belongs to the context, and a leftover row length would skew later reads.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void Texture2D::Apply() {
  if (!HasGpuContext() || width_ == 0 || height_ == 0) return;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Needs the texture bound; running it on each upload lets a changed filterMode or wrapMode take
  // effect.
  ApplySampling();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // uploadedSize_ starts at 0x0 and empty sizes have returned above, so the first upload takes
  // this branch and allocates storage.
  if (uploadedSize_ != Size()) {
    CountGpuResourceCreated();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    uploadedSize_ = Size();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return image::EncodePng(width_, height_, pixels_); }
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  return image::EncodeJpg(width_, height_, pixels_, quality);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  image::Decoded decoded;
  std::string error;
  // Decoding into a temporary leaves the old size and pixels intact when the data is bad.
  if (!image::Decode(bytes, decoded, error)) {
    Log::Error("Texture2D.LoadImage: {}", error);
    return false;
  }
  width_ = decoded.width;
  height_ = decoded.height;
  pixels_ = std::move(decoded.pixels);
  Apply();
  return true;
}

}  // namespace korvo
