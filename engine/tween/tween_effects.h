#pragma once
// The offset curves of punch and shake tweens. Both start and end at zero
// offset, so the animated value comes back exactly to where it started.
#include <cstdint>
#include <glm/glm.hpp>

namespace korvo {

/// Offset of a punch at normalised time t (0..1): swings `vibrato` times
/// around the start, first towards `strength`, the swing shrinking linearly
/// to nothing at the end. elasticity 0..1: how far each swing goes back past
/// the start (0 never, 1 as far as forwards).
glm::vec3 PunchOffset(float t, const glm::vec3& strength, float vibrato, float elasticity);

/// Offset of a shake at normalised time t (0..1): `vibrato` jolts (at least 2)
/// to random points within `strength` per axis, eased linearly between them.
/// randomness 0..180 degrees: 0 shakes back and forth along one line, 180 in
/// any direction. fadeOut shrinks the jolts to nothing by the end. The same
/// seed gives the same shake.
glm::vec3 ShakeOffset(float t, const glm::vec3& strength, float vibrato, float randomness, bool fadeOut,
                      uint32_t seed);

}  // namespace korvo
