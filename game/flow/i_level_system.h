#pragma once
// ILevelSystem: what the game asks of level progression: the level list,
// the position to play and the number shown, and the commands that load a
// level and announce it.
#include <concepts>
#include <string_view>

namespace korvo::game {

class AllLevels;
class ILevel;
class ILevelController;

class ILevelSystem {
 public:
  virtual ~ILevelSystem() = default;

  virtual korvo::game::AllLevels* AllLevels() const = 0;
  /// Zero-based position in the level list of the level to load next (and being played).
  virtual int CurrentLevelNumber() const = 0;
  /// Writes the position only; the shown number stays.
  virtual void SetCurrentLevelNumber(int value) = 0;
  /// The player's level number: starts at 1 and grows by one with every win.
  virtual int HighestLevelNumber() const = 0;
  /// The level picked by the last load; null before it or when none could be picked.
  virtual ILevel* CurrentLevel() const = 0;
  /// The controller of the last load; null when none matched (or it is gone).
  virtual ILevelController* CurrentLevelController() const = 0;

  /// Sets both the position and the shown number.
  virtual void SetLevelIndex(int levelIndex) = 0;
  /// The position of the first level with exactly this id, or -1 when none has it.
  virtual void SetCurrentLevelNumberViaID(std::string_view levelId) = 0;
  /// Picks the level at the position and its controller, and starts loading it.
  virtual void ConfigureAndLoadLevel() = 0;
  /// Called by a level controller once the level's content is ready: sends LevelLoadedEvent.
  virtual void LevelLoaded(ILevel* level) = 0;
  template <class T>
  requires std::derived_from<T, ILevel>
  void LevelLoaded(T* level) { LevelLoaded(static_cast<ILevel*>(level)); }
  /// Called by a level controller once the previous content is gone: sends LevelUnloadedEvent.
  virtual void LevelUnLoaded() = 0;
};

}  // namespace korvo::game
