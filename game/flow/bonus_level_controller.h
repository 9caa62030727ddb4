#pragma once
// BonusLevelController: loads bonus levels (BonusLevelData) in the first game
// scene and creates no content; its load and unload steps wait one frame.
// Its first load of a run is not faded in either: the data class has its own
// first-open flag.
#include "game/flow/base_level_controller.h"
#include "game/flow/bonus_level_data.h"

namespace korvo::game {

class BonusLevelController : public BaseLevelController<BonusLevelData> {
 public:
  BonusLevelController() = default;
  BonusLevelController(const BonusLevelController& other) = default;
  ~BonusLevelController() override;

  /// gameScenes[0] of the scene system.
  ::korvo::game::SceneReference SceneReference() const override;
};

}  // namespace korvo::game
