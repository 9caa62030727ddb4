#pragma once
// DepoBox: the box that closes over a merged object. Its template keeps the
// closing animation's animator disabled; enabling it plays the animation.
#include "engine/render/animator.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo::game {

class DepoBox : public Component {
 public:
  /// The closing animation (editor-set, disabled in the template).
  Ref<Animator> animator;

  void CloseAnimation();
};

}  // namespace korvo::game
