#pragma once
// Signed distances (negative inside) of the shapes the procedural pictures
// are drawn from, and the coverage of a pixel by an edge. Units are the
// caller's (picture fractions or pixels), as long as they are the same for
// every argument.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace korvo::game::sdf {

inline float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

/// A segment from a to b swept by a circle.
inline float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

inline float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// A triangle with corners a, b, c in either winding.
inline float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  auto toEdge = [](glm::vec2 v, glm::vec2 e) {
    return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f);
  };
  const glm::vec2 q0 = toEdge(v0, e0), q1 = toEdge(v1, e1), q2 = toEdge(v2, e2);
  const float winding = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
  auto cross = [winding](glm::vec2 v, glm::vec2 e) { return winding * (v.x * e.y - v.y * e.x); };
  const float distance = std::sqrt(std::min({glm::dot(q0, q0), glm::dot(q1, q1), glm::dot(q2, q2)}));
  const float side = std::min({cross(v0, e0), cross(v1, e1), cross(v2, e2)});
  return side > 0.0f ? -distance : distance;
}

/// How much of a pixel an edge at signed distance `d` (pixels) covers.
inline float EdgeCoverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace korvo::game::sdf
