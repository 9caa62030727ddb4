#pragma once
// NonDrawingGraphic: an invisible touch area, a UI graphic that produces no
// geometry (so it never asks the canvas to redraw it) and still takes pointer
// hits. The engine's UI toolkit provides it; the framework names it here.
#include "engine/ui/graphic.h"

namespace korvo::game {

using NonDrawingGraphic = ::korvo::NonDrawingGraphic;

}  // namespace korvo::game
