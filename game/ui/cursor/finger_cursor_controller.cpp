/*
 * Turns touch events into cursor updates once a frame. The signal handlers only set wentDown and
 * wentUp; OnEveryFrame takes and clears both, moves the cursor, then passes on the press or
 * release. The subscriptions last from OnEnabled to OnDisabled. The cursor is found in OnCreated,
 * and Initialize prepares it and keeps its parent rectangle, whose size positions are scaled to.
 */
#include "game/ui/cursor/finger_cursor_controller.h"

#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"
#include "game/core/korvo.h"

namespace korvo::game {

void FingerCursorController::OnCreated() {
  cursor = GetGameObject()->GetComponentInChildren<BaseCursor>(false);
}

void FingerCursorController::OnEnabled() {
  TouchInput& touch = GetGameObject()->GetWorld()->Module<TouchInput>();
  // Weak: a touch after the controller went finds it missing instead of freed memory.
  fingerDownConnection =
      touch.fingerDown.Connect([self = Ref<FingerCursorController>(this)](const Finger& finger) {
        // Only the finger with index 0 sets the flag, so further touches neither press nor release
        // the cursor.
        if (FingerCursorController* live = self.Get(); live && finger.index == 0) live->wentDown = true;
      });
  fingerUpConnection =
      touch.fingerUp.Connect([self = Ref<FingerCursorController>(this)](const Finger& finger) {
        if (FingerCursorController* live = self.Get(); live && finger.index == 0) live->wentUp = true;
      });
}

void FingerCursorController::OnDisabled() {
  // A press noted but not yet handled would otherwise reach the cursor in the first frame after
  // the controller is enabled again.
  wentDown = wentUp = false;
  fingerDownConnection.Reset();
  fingerUpConnection.Reset();
}

void FingerCursorController::Initialize() {
  BaseCursor* target = cursor.Get();
  if (!target) return;
  target->Initialize();
  cursorParent = dynamic_cast<RectTransform*>(target->GetTransform()->Parent());
  if (RectTransform* parent = cursorParent.Get()) size = parent->Rect().size;
}

void FingerCursorController::DeInitialize() {
  if (BaseCursor* target = cursor.Get()) target->DeInitialize();
}

void FingerCursorController::SetActive(bool activate) {
  if (BaseCursor* target = cursor.Get()) target->SetActivation(activate);
}

void FingerCursorController::Editor_OpenOrCloseFingerCursor() {
  if (BaseCursor* target = cursor.Get())
    target->GetGameObject()->SetActive(!target->GetGameObject()->ActiveSelf());
}

glm::vec2 FingerCursorController::PointerPosition() {
  const TouchInput& touch = TouchInput::Current();
  if (const Finger* first = touch.GetFinger(0)) return first->screenPosition;
  return touch.MousePosition();
}

glm::vec2 FingerCursorController::ToViewport(glm::vec2 screenPoint) {
  if (!_cameraSystem) _cameraSystem = Korvo::GetSystem<CameraSystem>();
  CameraSystem* cameras = _cameraSystem.Get();
  if (Camera* camera = cameras ? cameras->UICamera() : nullptr)
    return glm::vec2(camera->ScreenToViewportPoint({screenPoint, 0.0f}));
  // The lower bound of one pixel avoids a division by zero while the screen has no size. On a 1000
  // x 500 screen the point (250, 250) becomes (0.25, 0.5).
  return screenPoint / glm::max(glm::vec2(Screen::Size()), glm::vec2(1.0f));
}

void FingerCursorController::OnEveryFrame() {
  const bool pressed = wentDown, released = wentUp;
  // Cleared before the cursor check, so old events do not wait for a cursor that turns up later.
  wentDown = wentUp = false;
  BaseCursor* target = cursor.Get();
  if (!target) return;
  // The canvas above lays itself out to the screen, which may change (first layout, rotation).
  if (RectTransform* parent = cursorParent.Get()) size = parent->Rect().size;
  const glm::vec2 viewport = ToViewport(PointerPosition());
  // A viewport point of (0.25, 0.5) over an 800 x 600 parent gives the anchored position (200,
  // 300).
  target->SetPosition({viewport.x * size.x, viewport.y * size.y, 0.0f});
  // The release is only looked at when nothing went down in this frame.
  if (pressed)
    target->SetState(true);
  else if (released)
    target->SetState(false);
}

}  // namespace korvo::game
