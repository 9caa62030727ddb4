/*
 * Draws uniform numbers from one seeded engine; an empty range returns its minimum without
 * advancing the engine.
 */
#include "engine/core/random.h"

namespace korvo {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // The negated test also catches a NaN bound, which returns the minimum.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  std::uniform_real_distribution<float> distribution(minInclusive, maxInclusive);
  return distribution(engine_);
}

}  // namespace korvo
