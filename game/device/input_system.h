#pragma once
// InputSystem: the one place raw touches enter the game. Re-sends the touch
// library's finger callbacks on the event bus as pointer and pan events, and
// decides when touches count: only between a level's load and its unload,
// never a down or tap that lands on the UI. The first accepted down of each
// level starts play.
#include "engine/core/signal.h"
#include "engine/input/finger.h"
#include "game/core/base_system.h"

namespace korvo::game {

struct LevelLoadedEvent;
struct LevelUnloadedEvent;

/// Whatever starts play at the first accepted touch of a level: the game
/// state machine, which lives in a layer above this one.
class IGameStarter {
 public:
  virtual ~IGameStarter() = default;
  /// Counts a started game and moves to the playing state.
  virtual void StartGame() = 0;

  /// Asks the registry for the starter (found, or created and initialised, as
  /// any system); null when no lookup is set or none results.
  using Lookup = IGameStarter* (*)();
  /// Set once by the state machine's own code; returns the previous lookup.
  static Lookup SetLookup(Lookup lookup);
  static IGameStarter* Get();
};

class InputSystem : public BaseSystem<InputSystem> {
 public:
  /// Whether touches are turned into events.
  bool IsEnabled() const { return canGetInput; }
  /// The first accepted pointer-down of the current level has happened.
  bool IsFirstInputGiven() const { return isFirstInputGiven; }
  /// A pan runs (from an accepted pointer-down to the next pointer-up).
  bool DragActive() const { return dragActive; }

  void Initialize() override;
  void DeInitialize() override;

  // Finger callbacks; each does nothing while input is not accepted.
  void PointerDown(const Finger& finger);
  void PointerUp(const Finger& finger);
  void PointerClick(const Finger& finger);
  void DragStart(const Finger& finger);
  void DragExecuting(const Finger& finger);
  void DragEnd(const Finger& finger);

  void OnLevelLoaded(const LevelLoadedEvent& event);
  void OnLevelUnloaded(const LevelUnloadedEvent& event);

 private:
  void FirstInputCheck();

  // Fields in order; none is persisted.
  bool isFirstInputGiven = false;
  bool canGetInput = false;
  bool dragActive = false;

  // The touch library's subscriptions (0: none).
  Connection fingerDownConnection;
  Connection fingerUpdateConnection;
  Connection fingerTapConnection;
  Connection fingerUpConnection;
};

}  // namespace korvo::game
