#pragma once
// InputCanvas: marks the canvas that belongs to touch input; it carries
// nothing and does nothing.
#include "engine/world/component.h"

namespace korvo::game {

class InputCanvas : public Component {};

}  // namespace korvo::game
