#include "game/match/depo_box.h"

namespace korvo::game {

void DepoBox::CloseAnimation() {
  if (Animator* closing = animator.Get()) closing->SetEnabled(true);
}

void DepoBox::OnSpawned() {
  Animator* closing = animator.Get();
  if (!closing) return;
  closing->SetEnabled(false);
  closing->Rebind();  // the first pose of the close: the lid open
}

}  // namespace korvo::game
