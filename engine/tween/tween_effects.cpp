#include "engine/tween/tween_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvo {
namespace {

// A stateless hash (splitmix-style finaliser): the shake needs random points
// that depend only on (seed, index), so that no per-tween buffer is stored.
uint32_t Hash(uint32_t seed, uint32_t index) {
  uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (index * 0x9E3779B97F4A7C15ull);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<uint32_t>(x);
}

/// Uniform in [-1, 1].
float Signed(uint32_t seed, uint32_t index) {
  return static_cast<float>(Hash(seed, index) >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

glm::vec3 RandomDirection(uint32_t seed, uint32_t index) {
  const glm::vec3 v(Signed(seed, index * 3), Signed(seed, index * 3 + 1), Signed(seed, index * 3 + 2));
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

glm::vec3 PunchOffset(float t, const glm::vec3& strength, float vibrato, float elasticity) {
  if (!(t > 0.0f && t < 1.0f)) return glm::vec3(0.0f);
  float swing = std::sin(2.0f * std::numbers::pi_v<float> * vibrato * t);
  if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
  return strength * (swing * (1.0f - t));
}

glm::vec3 ShakeOffset(float t, const glm::vec3& strength, float vibrato, float randomness, bool fadeOut,
                      uint32_t seed) {
  if (!(t > 0.0f && t < 1.0f)) return glm::vec3(0.0f);
  const int jolts = std::max(2, static_cast<int>(std::lround(vibrato)));
  const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  const glm::vec3 axis = RandomDirection(seed, 0);
  // Point i of the path: 0 at both ends; between them alternately along and
  // against the axis, bent towards a random direction by the randomness.
  auto point = [&](int i) -> glm::vec3 {
    if (i <= 0 || i >= jolts) return glm::vec3(0.0f);
    const glm::vec3 along = (i % 2 ? axis : -axis);
    glm::vec3 direction = glm::mix(along, RandomDirection(seed, static_cast<uint32_t>(i)), spread);
    const float length = glm::length(direction);
    direction = length > 1e-4f ? direction / length : along;
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jolts) : 1.0f;
    return direction * strength * fade;
  };
  const float segment = t * static_cast<float>(jolts);
  const int index = std::min(static_cast<int>(segment), jolts - 1);
  return glm::mix(point(index), point(index + 1), segment - static_cast<float>(index));
}

}  // namespace korvo
