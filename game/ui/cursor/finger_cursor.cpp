/*
 * Moves, scales and toggles a picture found on or below the cursor's object; these calls do
 * nothing when there is no picture. Initialize should run before the first SetState, since it
 * records the resting scale that both the shrink and the growth back are measured from.
 */
#include "game/ui/cursor/finger_cursor.h"

#include "engine/tween/tweens.h"
#include "engine/world/game_object.h"

namespace korvo::game {

void FingerCursor::OnCreated() {
  rectTransform = GetComponent<RectTransform>();
  image = GetGameObject()->GetComponentInChildren<Image>(false);
}

void FingerCursor::Initialize() {
  if (Image* picture = image.Get()) defaultScale = picture->GetTransform()->LocalScale();
}

void FingerCursor::SetPosition(const glm::vec3& position) {
  if (Image* picture = image.Get())
    if (auto* rect = dynamic_cast<RectTransform*>(picture->GetTransform()))
      rect->SetAnchoredPosition3D(position);
}

void FingerCursor::SetState(bool isTouchDown) {
  Image* picture = image.Get();
  if (!picture) return;
  Transform* rect = picture->GetTransform();
  Tweens::Kill(rect, false);
  if (!isTouchDown) {
    Tweens::Scale(rect, defaultScale, kPressSeconds);
    return;
  }
  // A press while still shrinking starts again from full size.
  rect->SetLocalScale(defaultScale);
  // Multiplies the resting scale, not the current one: a picture resting at 2.0 shrinks to 1.4.
  Tweens::Scale(rect, defaultScale * kPressedScale, kPressSeconds);
}

void FingerCursor::SetActivation(bool activate) {
  if (Image* picture = image.Get()) picture->SetEnabled(activate);
}

}  // namespace korvo::game
