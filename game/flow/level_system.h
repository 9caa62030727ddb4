#pragma once
// LevelSystem: which level is played next. Walks the AllLevels list: after a
// win the next position, after the last one back to LOOP_LEVEL_INDEX, so the
// first levels are played once and the rest repeat; a loss changes nothing.
// The position and the player's level number are persisted. Loading picks
// the level's controller among the components under this system's object.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/world/object.h"
#include "game/core/base_system.h"
#include "game/core/saved_fields.h"
#include "game/flow/all_levels.h"
#include "game/flow/i_level.h"
#include "game/flow/i_level_controller.h"
#include "game/flow/i_level_system.h"

namespace korvo::game {

struct GameWonEvent;

class LevelSystem : public BaseSystem<LevelSystem>, public ILevelSystem {
 public:
  /// Where the walk goes after the last level.
  static constexpr int LOOP_LEVEL_INDEX = 10;

  int ExecutionPriority() const override { return -10; }

  // Fields in order.
  /// The level list (set in the editor).
  std::shared_ptr<korvo::game::AllLevels> allLeves;

  korvo::game::AllLevels* AllLevels() const override { return allLeves.get(); }
  int CurrentLevelNumber() const override { return currentLevelNumber; }
  void SetCurrentLevelNumber(int value) override { currentLevelNumber = value; }
  int HighestLevelNumber() const override { return highestLevelNumber; }
  ILevel* CurrentLevel() const override { return currentLevel.get(); }
  ILevelController* CurrentLevelController() const override { return currentLevelController.Get(); }

  void SetLevelIndex(int levelIndex) override;
  void SetCurrentLevelNumberViaID(std::string_view levelId) override;
  void ConfigureAndLoadLevel() override;
  using ILevelSystem::LevelLoaded;
  void LevelLoaded(ILevel* level) override;
  void LevelUnLoaded() override;

  void SetDefaults() override;
  void Initialize() override;
  void DeInitialize() override;
  const SavedFieldTable& SavedFields() const override;

  void OnGameWonEvent(const GameWonEvent& event);

 protected:
  /// Picks currentLevel for currentLevelNumber, repairing a position outside the list.
  virtual void SetLevel();

 private:
  /// A controller component, read through its alive token so a destroyed one reads as none.
  class ControllerRef {
   public:
    ControllerRef() = default;
    explicit ControllerRef(ILevelController* controller);
    ILevelController* Get() const;

   private:
    RefBase component;
    ILevelController* controller = nullptr;
  };

  void IncreaseLevel();
  void SetLevelContoller();
  void LoadLevel();

  int currentLevelNumber = 1;
  int highestLevelNumber = 1;
  std::vector<ControllerRef> _levelControllers;
  bool levelControllersCollected = false;
  ControllerRef currentLevelController;
  ControllerRef previousLevelController;
  std::shared_ptr<ILevel> currentLevel;
};

}  // namespace korvo::game
