#include "content/ui/star_picture.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/texture_2d.h"

namespace korvo::game {
namespace {

constexpr float kStarPi = 3.14159265f;

/// Signed distance (negative inside) to a five-pointed star of outer radius r
/// and inner-to-outer ratio k, point up, centred on the origin.
float Star(glm::vec2 p, float r, float k) {
  // Fold into one tip's wedge, then measure to its two edges.
  const float sector = 2.0f * kStarPi / 5.0f;
  float angle = std::atan2(p.x, p.y);
  angle = std::fmod(std::fmod(angle, sector) + sector, sector);
  if (angle > sector * 0.5f) angle = sector - angle;
  const glm::vec2 q = glm::length(p) * glm::vec2(std::sin(angle), std::cos(angle));
  const glm::vec2 tip(0.0f, r);
  const glm::vec2 valley = k * r * glm::vec2(std::sin(sector * 0.5f), std::cos(sector * 0.5f));
  const glm::vec2 edge = valley - tip, toQ = q - tip;
  const float h = std::clamp(glm::dot(toQ, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
  const float distance = glm::length(toQ - edge * h);
  // Inside when q lies on the centre's side of the edge.
  const float side = edge.x * toQ.y - edge.y * toQ.x;
  return side < 0.0f ? -distance : distance;
}

float StarCoverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Texture2D> MakeStarTexture(int size) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float pixels = static_cast<float>(size);
  const float radius = pixels * 0.48f;
  const float rim = std::max(1.5f, pixels * 0.05f);
  const glm::vec4 gold(1.0f, 0.84f, 0.25f, 1.0f), deep(0.80f, 0.50f, 0.08f, 1.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f - pixels * 0.5f,
                        static_cast<float>(y) + 0.5f - pixels * 0.52f);
      const float d = Star(p, radius, 0.45f);
      const glm::vec4 colour = glm::mix(gold, deep, 1.0f - StarCoverage(d + rim));
      texture->SetPixel(x, y, {colour.r, colour.g, colour.b, StarCoverage(d)});
    }
  texture->Apply();
  return texture;
}

}  // namespace korvo::game
