#include "game/flow/custom_level_controller.h"

namespace korvo::game {
namespace {
// Levels name their controller by class name; the name must resolve.
[[maybe_unused]] const bool customRegistered =
    (ClassRegistry::Register<CustomLevelController, ILevelController, BaseLevelController<LevelData>>(),
     true);
}  // namespace

// Defined here so the class (and its registration above) lives in this file's object.
CustomLevelController::~CustomLevelController() = default;

}  // namespace korvo::game
