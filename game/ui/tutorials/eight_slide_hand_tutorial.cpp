#include "game/ui/tutorials/eight_slide_hand_tutorial.h"

#include "engine/world/game_object.h"

namespace korvo::game {

Animator* EightSlideHandTutorial::animator() {
  if (!_animator) _animator = GetGameObject()->GetComponentInChildren<Animator>(false);
  return _animator.Get();
}

void EightSlideHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (Animator* found = animator()) found->Rebind();
}

void EightSlideHandTutorial::PlayTutorialAnimation(bool /*isFirst*/) {
  KillHandTweens();
  if (Image* picture = handImage.Get()) picture->SetAlpha(1.0f);
  Animator* found = animator();
  if (!found) return;
  found->SetTrigger("Hand");
  // A zero duration would stop the hand for good rather than make it fly.
  found->speed = duration > 0.0f ? 1.0f / duration : 1.0f;
}

}  // namespace korvo::game
