#pragma once
// BaseGameState: one phase of the game (menu, ready, playing, paused, won,
// failed). States are data assets shared by reference; the state machine
// starts and stops them.
#include <memory>

namespace korvo::game {

class BaseGameState {
 public:
  virtual ~BaseGameState() = default;

  /// Seconds of game time a transition away from this state waits; 0 or less: at once.
  float delayForNextState = 0.0f;

  float DelayForNextState() const { return delayForNextState; }
  bool IsStateActive() const { return isStateActive; }

  /// Sends the state's start event.
  virtual void InvokeStateStartEvent() = 0;
  virtual void OnStateStart() {}
  virtual void OnStateStop() {}

  void StartState() {
    isStateActive = true;
    InvokeStateStartEvent();
    OnStateStart();
  }
  void StopState() {
    isStateActive = false;
    OnStateStop();
  }

 private:
  friend class GameStateSystem;
  bool isStateActive = false;
};

}  // namespace korvo::game
