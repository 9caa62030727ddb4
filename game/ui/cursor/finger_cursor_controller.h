#pragma once
// FingerCursorController: moves its cursor to the pointer every frame (the
// mouse, or the first touch), mapped through the UI camera's viewport onto
// the rectangle of the cursor's parent, and tells the cursor when the primary
// button or first finger went down or up in this frame. A press and a release
// in one frame count as a press.
#include <glm/glm.hpp>

#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/object.h"
#include "game/device/camera_system.h"
#include "game/ui/cursor/base_cursor.h"
#include "game/ui/cursor/base_cursor_controller.h"

namespace korvo::game {

class FingerCursorController : public BaseCursorController {
 public:
  FingerCursorController() = default;
  /// The touch subscriptions belong to one live controller.
  FingerCursorController(const FingerCursorController& other) : BaseCursorController(other) {}

  /// Takes the first active cursor on its object or below.
  void OnCreated() override;
  void OnEnabled() override;
  void OnBeforeFirstFrame() override { Initialize(); }
  void OnEveryFrame() override;
  void OnDisabled() override;

  /// cursor.Initialize(), then takes the size of the cursor's parent rectangle
  /// (read again every frame: before the first frame the canvas may not be laid out yet).
  void Initialize() override;
  void DeInitialize() override;
  void SetActive(bool activate) override;

  /// An editor command: shows or hides the cursor's object.
  void Editor_OpenOrCloseFingerCursor();

  BaseCursor* Cursor() const { return cursor.Get(); }
  const glm::vec2& Size() const { return size; }

 private:
  /// The pointer in screen pixels: the first touch, else the mouse.
  static glm::vec2 PointerPosition();
  /// The screen point as a fraction (0..1) of the UI camera's view (of the screen without one).
  glm::vec2 ToViewport(glm::vec2 screenPoint);

  Ref<BaseCursor> cursor;
  glm::vec2 size{0.0f};
  Ref<RectTransform> cursorParent;
  Ref<CameraSystem> _cameraSystem;

  // The touch library reports downs and ups before the frame's hooks run.
  bool wentDown = false;
  bool wentUp = false;
  Connection fingerDownConnection;
  Connection fingerUpConnection;
};

}  // namespace korvo::game
