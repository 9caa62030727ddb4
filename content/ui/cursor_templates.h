#pragma once
// The finger cursor's template, built from engine UI parts: an overlay
// canvas drawn above every other (sorting order 1000) that never takes taps,
// holding the controller, the cursor filling it, and the finger picture with
// its fingertip on the pointer. Copy it into the boot scene to use it.
#include "game/ui/cursor/finger_cursor_controller.h"

namespace korvo::game {

FingerCursorController* BuildFingerCursorTemplate();

}  // namespace korvo::game
