/*
 * Draws white or near-white pictures pixel by pixel on the CPU: a pointing hand, a ring and a
 * rounded square. Each builder samples signed distances at pixel centres, turns them into soft
 * alpha through EdgeCoverage, and calls Apply once after the last SetPixel. The hand is laid out
 * in fractions of the picture and scaled to pixels before coverage is taken, while the ring and
 * the square are measured in pixels throughout.
 */
#include "content/ui/tutorial_pictures.h"

#include <algorithm>
#include <cmath>

#include "content/ui/sdf_shapes.h"
#include "engine/render/texture_2d.h"

namespace korvo::game {
namespace {

using sdf::Capsule;
using sdf::Circle;
using sdf::EdgeCoverage;
using sdf::RoundedBox;

// Must follow the finger capsule in Hand(): its upper end at y 0.87 plus its radius 0.08 gives
// 0.95.
constexpr glm::vec2 kFingertip{0.40f, 0.95f};

struct HandShape {
  float finger, palm, thumb, cuff;
  float knuckles[3];
  // The smallest distance wins, so a point inside at least one part comes out negative and the
  // parts merge into one silhouette.
  float Union() const {
    float d = std::min({finger, palm, thumb, cuff});
    for (float k : knuckles) d = std::min(d, k);
    return d;
  }
};

HandShape Hand(glm::vec2 p) {
  HandShape shape{};
  shape.finger = Capsule(p, {0.40f, 0.56f}, {0.40f, 0.87f}, 0.08f);
  shape.palm = RoundedBox(p, {0.50f, 0.38f}, {0.19f, 0.18f}, 0.08f);
  shape.thumb = Capsule(p, {0.36f, 0.30f}, {0.22f, 0.45f}, 0.065f);
  shape.cuff = RoundedBox(p, {0.52f, 0.11f}, {0.17f, 0.08f}, 0.03f);
  // The curled fingers: three knuckles along the fist's right side.
  shape.knuckles[0] = Circle(p, {0.64f, 0.50f}, 0.075f);
  shape.knuckles[1] = Circle(p, {0.67f, 0.38f}, 0.075f);
  shape.knuckles[2] = Circle(p, {0.64f, 0.26f}, 0.07f);
  return shape;
}

}  // namespace

glm::vec2 HandFingertip() { return kFingertip; }

std::shared_ptr<Texture2D> MakeHandTexture(int size) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float pixels = static_cast<float>(size);
  // A fraction of the size, but at least 2 pixels: 200 gives 5, and sizes under 80 get the
  // minimum.
  const float outline = std::max(2.0f, pixels * 0.025f);  // pixels
  const float crease = outline * 0.5f;
  const Color fill(1.0f, 0.98f, 0.95f, 1.0f);
  const Color ink(0.12f, 0.12f, 0.16f, 1.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / pixels, (static_cast<float>(y) + 0.5f) / pixels);
      const HandShape shape = Hand(p);
      // Scaled because EdgeCoverage softens over one pixel, not one picture fraction.
      const float outer = shape.Union() * pixels;  // pixels
      // Creases: where the finger, the knuckles and the cuff meet the fist.
      float inner = std::abs(shape.finger) * pixels;
      // The absolute value makes a line along the contour, on both sides of it. Palm and thumb are
      // left out, so they blend without a crease.
      for (float k : shape.knuckles) inner = std::min(inner, std::abs(k) * pixels);
      inner = std::min(inner, std::abs(shape.cuff) * pixels);
      // Adding the outline moves the ink inward, so the silhouette doesn't grow: with an outline
      // of 5, a distance of -10 stays fill and -2 is ink.
      const float edgeInk = 1.0f - EdgeCoverage(outer + outline);
      const float inked = std::max(edgeInk, EdgeCoverage(inner - crease));
      const Color colour = glm::mix(fill, ink, inked);
      const float alpha = EdgeCoverage(outer);
      texture->SetPixel(x, y, Color(colour.r, colour.g, colour.b, alpha));
    }
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture2D> MakeRingTexture(int size, float thickness) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float pixels = static_cast<float>(size);
  const float halfWidth = thickness * pixels * 0.5f;
  // Leaves one pixel free at the border for the soft edge: size 100 and thickness 0.1 give radius
  // 44, a band from 39 to 49.
  const float radius = pixels * 0.5f - halfWidth - 1.0f;
  const glm::vec2 centre(pixels * 0.5f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float fromCentre =
          glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
      texture->SetPixel(x, y,
                        Color(1.0f, 1.0f, 1.0f, EdgeCoverage(std::abs(fromCentre - radius) - halfWidth)));
    }
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture2D> MakeCardTexture(int size, int radius) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float pixels = static_cast<float>(size);
  const float half = pixels * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The box fills the whole texture, so straight sides stay opaque (-0.5 at the outermost
      // pixel centres) and only corners fade. A radius of half the size gives a disc.
      const float d = RoundedBox({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f},
                                 glm::vec2(half), glm::vec2(half), static_cast<float>(radius));
      texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, EdgeCoverage(d)));
    }
  texture->Apply();
  return texture;
}

}  // namespace korvo::game
