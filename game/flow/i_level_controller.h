#pragma once
// ILevelController: a component that turns a level picked by the level
// system into playable content. The level system finds controllers among
// the components under its own object and picks one by exact class.
#include <memory>

#include "engine/routine/routine.h"

namespace korvo::game {

class ILevel;

class ILevelController {
 public:
  virtual ~ILevelController() = default;
  /// Starts loading level; previousLevelController loaded the level before
  /// (null on the first load of the run, or when it is gone).
  virtual void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) = 0;
  /// Creates the level's content once its scene is loaded (a timed routine).
  virtual Routine LoadLevelAssetsAndConfiguration() = 0;
  /// Removes the content this controller created (a timed routine).
  virtual Routine UnLoadLevelAssetsAndConfiguration() = 0;
};

}  // namespace korvo::game
