#pragma once
// BonusLevelData: a level loaded by the bonus level controller; it carries
// nothing beyond what every level has.
#include "game/flow/base_level.h"

namespace korvo::game {

class BonusLevelData : public BaseLevel {};

}  // namespace korvo::game
