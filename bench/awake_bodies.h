#pragma once
// How many dynamic bodies a Bullet world still simulates: what a pile in play
// costs depends on it more than on anything else.
#include <btBulletDynamicsCommon.h>

namespace korvo::bench {

/// Frames a pile gets to come to rest before play is measured (40 s).
inline constexpr int kMostSettleFrames = 2000;

inline int AwakeDynamicBodies(btDiscreteDynamicsWorld& bullet) {
  int awake = 0;
  for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
    const btCollisionObject* object = bullet.getCollisionObjectArray()[i];
    if (object->isActive() && !object->isStaticOrKinematicObject()) ++awake;
  }
  return awake;
}

/// Steps until no dynamic body is awake, at most mostFrames times: play is
/// measured from a pile at rest, not from its fall.
template <class Step>
void SettleUntilRest(btDiscreteDynamicsWorld& bullet, int mostFrames, Step step) {
  for (int i = 0; i < mostFrames && AwakeDynamicBodies(bullet) > 0; ++i) step();
}

}  // namespace korvo::bench
