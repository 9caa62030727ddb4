#include "game/flow/bonus_level_controller.h"

namespace korvo::game {
namespace {
// Levels name their controller by class name; the name must resolve.
[[maybe_unused]] const bool bonusRegistered =
    (ClassRegistry::Register<BonusLevelController, ILevelController, BaseLevelController<BonusLevelData>>(),
     true);
}  // namespace

BonusLevelController::~BonusLevelController() = default;

::korvo::game::SceneReference BonusLevelController::SceneReference() const {
  return level_controller::FirstGameScene(GetSceneSystem());
}

}  // namespace korvo::game
