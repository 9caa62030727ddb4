#pragma once
// How many dynamic bodies a Bullet world still simulates: what a pile in play
// costs depends on it more than on anything else.
#include <btBulletDynamicsCommon.h>

namespace korvo::bench {

inline int AwakeDynamicBodies(btDiscreteDynamicsWorld& bullet) {
  int awake = 0;
  for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
    const btCollisionObject* object = bullet.getCollisionObjectArray()[i];
    if (object->isActive() && !object->isStaticOrKinematicObject()) ++awake;
  }
  return awake;
}

}  // namespace korvo::bench
