#pragma once
// DepoBox: the box that closes over a merged object. Its template keeps the
// closing animation's animator disabled; enabling it plays the animation.
// The tray takes boxes from the object pool: a box handed out again opens its
// lid and waits with its animator disabled, as a new copy does.
#include "engine/pool/poolable.h"
#include "engine/render/animator.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo::game {

class DepoBox : public Component, public IPoolable {
 public:
  /// The closing animation (editor-set, disabled in the template).
  Ref<Animator> animator;

  void CloseAnimation();
  void OnSpawned() override;
};

}  // namespace korvo::game
