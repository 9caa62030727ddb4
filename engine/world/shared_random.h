#pragma once
// SharedRandom: the seeded generator of the current world, for code that has
// no world at hand (shuffles, particle jitter).
#include "engine/core/random.h"
#include "engine/world/world.h"

namespace korvo {

inline Random& SharedRandom() { return World::Current().GetRandom(); }

}  // namespace korvo
