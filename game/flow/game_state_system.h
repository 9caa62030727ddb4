#pragma once
// GameStateSystem: which phase the game is in. Moving between states stops
// the old one and starts the new one (which sends its event); a state's
// delay postpones transitions away from it on the shared routine runner.
// It also counts games started, won and failed and keeps a persisted history
// of state classes, cut back to the current one before every save.
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/core/base_system.h"
#include "game/core/saved_fields.h"
#include "game/device/input_system.h"
#include "game/flow/game_end_data.h"
#include "game/flow/game_states.h"

namespace korvo::game {

struct LevelLoadedEvent;

class GameStateSystem : public BaseSystem<GameStateSystem>, public IGameStarter {
 public:
  int ExecutionPriority() const override { return -997; }

  /// The state assets; one of each class that is ever requested.
  std::vector<std::shared_ptr<BaseGameState>> gameStates;
  /// Whether start-up resumes the state on top of the saved history.
  bool useHistoryForInitialState = false;
  /// How the last game ended; cleared when a level loads.
  std::optional<korvo::game::GameEndData> GameEndData;

  /// Reading with none current makes the initial state current (not started).
  BaseGameState* CurrentGameState();
  /// Stores the state and pushes its class onto the history; starts and stops nothing.
  void SetCurrentGameState(BaseGameState* state);

  int GamesStarted() const { return gamesStarted; }
  int GamesWon() const { return gamesWon; }
  int GamesFailed() const { return gamesFailed; }
  bool IsNewUser() const { return isNewUser; }
  void SetIsNewUser(bool value) { isNewUser = value; }
  /// Full class names, bottom of the stack first.
  const std::vector<std::string>& GameStateHistory() const { return gameStateHistory; }
  void SetGameStateHistory(std::vector<std::string> history) { gameStateHistory = std::move(history); }

  bool IsGameInitialState() { return Is<GameInitialState>(); }
  bool IsGamePlaying() { return Is<GamePlayingState>(); }
  bool IsGamePaused() { return Is<GamePausedState>(); }
  bool IsGameWon() { return Is<GameWonState>(); }
  bool IsGameFailed() { return Is<GameFailedState>(); }

  void StartGame() override;
  void PauseGame();
  void ResumeGame();
  void WinGame(korvo::game::GameEndData gameEndData);
  void FailGame(korvo::game::GameEndData gameEndData);

  template <class State>
  void MoveToState(bool force) {
    MoveToState(typeid(State), force);
  }
  void MoveToState(const std::type_info& nextState, bool force);
  /// The transition itself, without the active check or the delay.
  void MoveToStateInstantly(const std::type_info& nextState, bool force);

  /// The asset of the class, or null.
  template <class State>
  State* FindState() {
    return static_cast<State*>(Find(typeid(State)));
  }

  void Initialize() override;
  void DeInitialize() override;
  void PreSave() override;
  const SavedFieldTable& SavedFields() const override;

  void OnLevelLoadedEvent(const LevelLoadedEvent& event);

 private:
  template <class State>
  bool Is() {
    return dynamic_cast<State*>(CurrentGameState()) != nullptr;
  }
  BaseGameState* Find(const std::type_info& type);

  BaseGameState* _currentGameState = nullptr;
  int gamesStarted = 0;
  int gamesWon = 0;
  int gamesFailed = 0;
  bool isNewUser = true;
  std::vector<std::string> gameStateHistory;
};

}  // namespace korvo::game
