/*
 * Draws white button icons from signed distance functions. DrawIcon samples a function at the
 * centre of each pixel and turns the distance into alpha, while the shape functions only return a
 * distance, negative inside. They join parts with std::min and cut one out with std::max and a
 * negated distance.
 */
#include "content/ui/icon_pictures.h"

#include <algorithm>
#include <cmath>

#include "content/ui/sdf_shapes.h"
#include "engine/render/texture_2d.h"

namespace korvo::game {
namespace {

constexpr float kIconPi = 3.14159265f;

/// Fills a white icon from a distance in picture units (the square spans -0.5..0.5, y up).
template <class Shape>
std::shared_ptr<Texture2D> DrawIcon(int size, Shape shape) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float pixels = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added half samples pixel centres and keeps the icon symmetric: at size 64 the columns
      // run from -0.492 to 0.492.
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / pixels - 0.5f,
                        (static_cast<float>(y) + 0.5f) / pixels - 0.5f);
      // Clear pixels are white too, so filtering across an edge brings in no dark fringe.
      texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, sdf::EdgeCoverage(shape(p) * pixels)));
    }
  texture->Apply();
  return texture;
}

float Gear(glm::vec2 p) {
  constexpr int kTeeth = 8;
  const float sector = 2.0f * kIconPi / kTeeth;
  // Fold into the wedge of the tooth that points up: angle 0 is +y.
  float angle = std::atan2(p.x, p.y);
  // Rounds to the nearest tooth and keeps the rest, within half a sector either way: 100 degrees
  // is nearest to tooth 2 at 90 and becomes 10. One box then serves all eight teeth.
  angle -= sector * std::round(angle / sector);
  const glm::vec2 folded = glm::length(p) * glm::vec2(std::sin(angle), std::cos(angle));
  const float tooth = sdf::RoundedBox(folded, {0.0f, 0.37f}, {0.065f, 0.09f}, 0.025f);
  const float body = sdf::Circle(p, {0.0f, 0.0f}, 0.33f);
  const float hole = sdf::Circle(p, {0.0f, 0.0f}, 0.13f);
  return std::max(std::min(body, tooth), -hole);
}

float Restart(glm::vec2 p) {
  constexpr float kRadius = 0.28f, kHalfWidth = 0.065f;
  // The arc runs counter-clockwise from the top (90 degrees) round to 20 degrees.
  constexpr float kFrom = 0.5f * kIconPi, kSpan = 2.0f * kIconPi * (290.0f / 360.0f);
  float angle = std::atan2(p.y, p.x) - kFrom;
  // fmod keeps the sign, so a turn is added and the remainder taken again to land in 0 to 360
  // degrees. The +x direction gives 0 - 90 = -90, then 270, inside the span of 290; the direction
  // at 45 degrees gives 315, in the gap.
  angle = std::fmod(std::fmod(angle, 2.0f * kIconPi) + 2.0f * kIconPi, 2.0f * kIconPi);
  const glm::vec2 top(0.0f, kRadius);
  const glm::vec2 tail(kRadius * std::cos(kFrom + kSpan), kRadius * std::sin(kFrom + kSpan));
  // In the gap the nearer end point counts, which rounds the ends.
  const float ring = angle <= kSpan ? std::abs(glm::length(p) - kRadius)
                                    : std::min(glm::length(p - top), glm::length(p - tail));
  const float arc = ring - kHalfWidth;
  // The head sits on the top end, pointing along the clockwise tangent (+x).
  const float head = sdf::Triangle(p, {-0.03f, kRadius + 0.17f}, {-0.03f, kRadius - 0.17f}, {0.19f, kRadius});
  return std::min(arc, head);
}

float Cross(glm::vec2 p) {
  constexpr float kReach = 0.28f, kHalfWidth = 0.07f;
  return std::min(sdf::Capsule(p, {-kReach, -kReach}, {kReach, kReach}, kHalfWidth),
                  sdf::Capsule(p, {-kReach, kReach}, {kReach, -kReach}, kHalfWidth));
}

float Check(glm::vec2 p) {
  constexpr float kHalfWidth = 0.075f;
  // Both strokes use this point, so their round ends merge into one joint.
  const glm::vec2 corner(-0.08f, -0.22f);
  return std::min(sdf::Capsule(p, {-0.30f, 0.0f}, corner, kHalfWidth),
                  sdf::Capsule(p, corner, {0.32f, 0.26f}, kHalfWidth));
}

}  // namespace

std::shared_ptr<Texture2D> MakeGearTexture(int size) { return DrawIcon(size, Gear); }
std::shared_ptr<Texture2D> MakeRestartTexture(int size) { return DrawIcon(size, Restart); }
std::shared_ptr<Texture2D> MakeCloseTexture(int size) { return DrawIcon(size, Cross); }
std::shared_ptr<Texture2D> MakeCheckTexture(int size) { return DrawIcon(size, Check); }
std::shared_ptr<Texture2D> MakeDiscTexture(int size) {
  // At size 64 the radius is 30.5 pixels, a whole pixel short of the outermost pixel centres at
  // 31.5.
  const float radius = 0.5f - 1.5f / static_cast<float>(size);
  return DrawIcon(size, [radius](glm::vec2 p) { return sdf::Circle(p, {0.0f, 0.0f}, radius); });
}

}  // namespace korvo::game
