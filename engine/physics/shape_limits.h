#pragma once
// Limits that decide when a shape is too small to simulate. Internal.
#include <algorithm>
#include <glm/glm.hpp>

namespace korvo::physics_detail {

/// Smallest half size (metres) a shape may have in the world.
inline constexpr float kMinHalfExtent = 1e-4f;
/// Bullet's usual collision margin (metres); shrunk for small shapes.
inline constexpr float kDefaultMargin = 0.04f;

inline float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace korvo::physics_detail
