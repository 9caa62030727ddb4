#include "game/flow/game_state_system.h"

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "game/core/class_registry.h"
#include "game/core/events/events.h"

namespace korvo::game {
namespace {

Routine MoveAfterDelay(float seconds, const std::type_info* nextState, bool force) {
  co_await WaitForSeconds(seconds);
  if (auto* system = Korvo::FindSystem<GameStateSystem>()) system->MoveToStateInstantly(*nextState, force);
}

// The first touch of a level starts play through the registry, which builds
// and initialises the machine should it not exist yet.
[[maybe_unused]] const IGameStarter::Lookup previousStarterLookup =
    IGameStarter::SetLookup([]() -> IGameStarter* { return Korvo::GetSystem<GameStateSystem>(); });

/// A state list without a state that is asked for is a programmer's error:
/// the assert stops a development build; a release build logs it and the
/// caller refuses the request.
void ReportMissingState(const std::type_info& state) {
  Log::Assert(false, "There is no state for {} in the Game State List!", FullClassName(state));
}

}  // namespace

const SavedFieldTable& GameStateSystem::SavedFields() const {
  static const SavedFieldTable table = InheritSavedFields(
      BaseSystem::SavedFields(), {
                                     SavedAs("Korvo.Game.GamesStarted", &GameStateSystem::gamesStarted),
                                     SavedAs("Korvo.Game.GamesWon", &GameStateSystem::gamesWon),
                                     SavedAs("Korvo.Game.GamesFailed", &GameStateSystem::gamesFailed),
                                     SavedAs("Korvo.Game.IsNewUser", &GameStateSystem::isNewUser),
                                     SavedAs("Korvo.Game.History", &GameStateSystem::gameStateHistory),
                                 });
  return table;
}

BaseGameState* GameStateSystem::Find(const std::type_info& type) {
  for (const auto& state : gameStates)
    if (state && typeid(*state) == type) return state.get();
  return nullptr;
}

BaseGameState* GameStateSystem::CurrentGameState() {
  if (!_currentGameState) {
    if (BaseGameState* initial = FindState<GameInitialState>()) {
      SetCurrentGameState(initial);
    } else {
      ReportMissingState(typeid(GameInitialState));
    }
  }
  return _currentGameState;
}

void GameStateSystem::SetCurrentGameState(BaseGameState* state) {
  _currentGameState = state;
  if (state) gameStateHistory.push_back(ClassRegistry::Of(typeid(*state)).fullName);
}

void GameStateSystem::StartGame() {
  ++gamesStarted;
  MoveToState<GamePlayingState>(false);
}

void GameStateSystem::PauseGame() { MoveToState<GamePausedState>(false); }
void GameStateSystem::ResumeGame() { MoveToState<GamePlayingState>(false); }

void GameStateSystem::WinGame(korvo::game::GameEndData gameEndData) {
  GameEndData = std::move(gameEndData);
  ++gamesWon;
  MoveToState<GameWonState>(false);
}

void GameStateSystem::FailGame(korvo::game::GameEndData gameEndData) {
  GameEndData = std::move(gameEndData);
  ++gamesFailed;
  MoveToState<GameFailedState>(false);
}

void GameStateSystem::MoveToState(const std::type_info& nextState, bool force) {
  BaseGameState* current = CurrentGameState();
  if (!current || !current->IsStateActive()) return;
  if (current->DelayForNextState() > 0.0f) {
    StartSharedRoutine(MoveAfterDelay(current->DelayForNextState(), &nextState, force));
    return;
  }
  MoveToStateInstantly(nextState, force);
}

void GameStateSystem::MoveToStateInstantly(const std::type_info& nextState, bool force) {
  BaseGameState* current = CurrentGameState();
  if (!current) return;
  if (!force && typeid(*current) == nextState) return;
  BaseGameState* next = Find(nextState);
  if (!next) {
    // Looked up before the current state stops: where the assert lets the
    // program go on (release builds) the request is refused and the current
    // state stays active, so play goes on under a machine that still works.
    ReportMissingState(nextState);
    return;
  }
  current->StopState();
  SetCurrentGameState(next);
  next->StartState();
}

void GameStateSystem::Initialize() {
  if (!gameStateHistory.empty() && useHistoryForInitialState) {
    const std::string top = gameStateHistory.back();
    gameStateHistory.pop_back();
    for (const auto& state : gameStates) {
      if (state && ClassRegistry::Of(typeid(*state)).fullName == top) {
        SetCurrentGameState(state.get());
        break;
      }
    }
  }
  if (BaseGameState* current = CurrentGameState()) current->StartState();
  EventManager::RegisterHandler<&GameStateSystem::OnLevelLoadedEvent>(this);
}

void GameStateSystem::DeInitialize() {
  EventManager::UnregisterHandler<&GameStateSystem::OnLevelLoadedEvent>(this);
}

void GameStateSystem::PreSave() {
  // Only the current state's class is kept; an empty history (saved before
  // the machine started) stays empty.
  if (gameStateHistory.empty()) return;
  const std::string top = gameStateHistory.back();
  gameStateHistory.clear();
  gameStateHistory.push_back(top);
}

void GameStateSystem::OnLevelLoadedEvent(const LevelLoadedEvent&) {
  GameEndData.reset();
  MoveToState<GameReadyState>(true);
}

}  // namespace korvo::game
