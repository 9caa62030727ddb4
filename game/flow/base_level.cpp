#include "game/flow/base_level.h"

namespace korvo::game {

const ClassInfo* BaseLevel::LevelControllerType() const {
  if (const ClassInfo* type = levelControllerType.Type()) return type;
  // Level assets may be built before the controller classes register; the
  // stored name still says which class is meant.
  if (levelControllerType.ClassRef().empty()) return nullptr;
  return ClassTypeReference(levelControllerType.ClassRef()).Type();
}

}  // namespace korvo::game
