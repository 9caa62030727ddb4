#pragma once
// PooledObject: the pool's marker on every copy it made, telling which
// template pool the copy belongs to and whether it is handed out. Internal to
// the pool; a copy of a pooled object made outside the pool belongs to none.
#include <cstdint>

#include "engine/world/component.h"

namespace korvo {

class PooledObject : public Component {
 public:
  PooledObject() = default;
  /// Instantiating a pooled object by hand makes a copy the pool does not own.
  PooledObject(const PooledObject& other) : Component(other) {}

  int pool = -1;      // index of the template's pool, -1 for none
  int liveSlot = -1;  // position in the pool's list of handed-out copies
  bool spawned = false;
  uint32_t serial = 0;  // bumped on every spawn, so stale delayed despawns are ignored
};

}  // namespace korvo
