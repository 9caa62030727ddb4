#pragma once
// The six game states. Each sends its event when it starts; the windows each
// shows are brought in by the game's screens (a state asks the window system
// for its window through the hooks below).
#include <functional>

#include "game/flow/base_game_state.h"

namespace korvo::game {

/// What a state does with its window: shown at its start, disappearing
/// (and deactivated) at its stop. Set up by the screens layer.
struct StateWindowHooks {
  std::function<void()> show;
  std::function<void()> hide;
};

class GameInitialState : public BaseGameState {
 public:
  StateWindowHooks window;
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

class GameReadyState : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
  /// Leaving the ready state stops every routine on the shared runner,
  /// a delayed transition still waiting included.
  void OnStateStop() override;
};

class GamePlayingState : public BaseGameState {
 public:
  StateWindowHooks window;
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

class GamePausedState : public BaseGameState {
 public:
  void InvokeStateStartEvent() override;
};

class GameWonState : public BaseGameState {
 public:
  StateWindowHooks window;
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

class GameFailedState : public BaseGameState {
 public:
  /// Real seconds before the failed window shows, whatever the state is by then.
  static constexpr float kWindowDelay = 0.5f;
  StateWindowHooks window;
  void InvokeStateStartEvent() override;
  void OnStateStart() override;
  void OnStateStop() override;
};

}  // namespace korvo::game
