#include "game/match/depo_box.h"

namespace korvo::game {

void DepoBox::CloseAnimation() {
  if (Animator* closing = animator.Get()) closing->SetEnabled(true);
}

}  // namespace korvo::game
