/*
 * Draws a disc, a rounded square and a checkerboard into new square textures, pixel by pixel, and
 * calls Apply once all pixels are set. The two shapes take a signed distance at each pixel's
 * centre and turn it into alpha through Coverage; their colour stays white so that an image can
 * tint them.
 */
#include "content/ui_test_screen/ui_test_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_2d.h"

namespace korvo::content {
namespace {

/// Coverage of a pixel by a shape given its signed distance (pixels, negative inside).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Texture2D> MakeDiscTexture(int size) {
  auto texture = std::make_shared<Texture2D>(size, size);
  // One pixel less than half the size, so the soft edge fades out inside the texture. A size of 64
  // gives a radius of 31.
  const float radius = static_cast<float>(size) * 0.5f - 1.0f;
  const glm::vec2 centre(static_cast<float>(size) * 0.5f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Half a pixel is added to measure from the pixel's centre. A distance of -0.5 gives full
      // alpha, 0 gives half and 0.5 gives none.
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) - radius;
      texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, Coverage(d)));
    }
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture2D> MakeRoundedTexture(int size, int radius) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  const float r = static_cast<float>(radius);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance to a rounded square: the inner square shrunk by the radius.
      const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - half) - (half - r);
      // The first term measures past the inner square, the second applies inside it. With size 64
      // and radius 24, the corner pixel has p = (23.5, 23.5) and d of about 9.2, so it is clear.
      const float d = glm::length(glm::max(p, glm::vec2(0.0f))) + std::min(std::max(p.x, p.y), 0.0f) - r;
      texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, Coverage(d)));
    }
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture2D> MakeCheckerTexture(int size, int cells) {
  auto texture = std::make_shared<Texture2D>(size, size);
  // Point filtering keeps the borders between cells sharp when the texture is enlarged.
  texture->filterMode = FilterMode::Point;
  // The inner max prevents a division by zero, and the outer one keeps cells at least a pixel wide
  // when there are more cells than pixels.
  const int cell = std::max(1, size / std::max(cells, 1));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool dark = ((x / cell) + (y / cell)) % 2 == 0;
      texture->SetPixel(x, y, dark ? Color(0.20f, 0.55f, 0.75f, 1.0f) : Color(0.95f, 0.85f, 0.35f, 1.0f));
    }
  texture->Apply();
  return texture;
}

}  // namespace korvo::content
