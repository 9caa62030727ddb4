#pragma once
// What the physics module hangs on every Bullet collision object it creates
// (its user pointer): who owns the object and how it moves. The collision
// filter and the ray callback read it. Internal to engine/physics.
#include <cstdint>

namespace korvo {
class Collider;
class RigidBody;
}  // namespace korvo

namespace korvo::physics_detail {

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

struct ProxyInfo {
  Collider* collider = nullptr;  // set on static and trigger objects: their own collider
  RigidBody* body = nullptr;     // the body the object is or belongs to, if any
  Motion motion = Motion::Static;
  bool trigger = false;
  int layer = 0;  // row of the collision matrix this object uses
};

}  // namespace korvo::physics_detail
