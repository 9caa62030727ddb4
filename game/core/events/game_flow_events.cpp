/*
 * Builds the records for game states and level flow and writes their fields for tracing. Create
 * only fills a record and returns it, so nothing is sent until the caller does so. State and level
 * pointers are borrowed, not owned, and go through EventTrace::Data.
 */
#include "game/core/events/game_flow_events.h"

namespace korvo::game {

// The parameter type is fully qualified because the record has a member of the same name, which
// hides the class inside the struct.
GameInitialEvent GameInitialEvent::Create(korvo::game::GameInitialState* gameInitialState) {
  GameInitialEvent record;
  record.GameInitialState = gameInitialState;
  return record;
}
void GameInitialEvent::Trace(EventTrace& trace) const {
  // Data is needed here because Field is deleted for general pointers, which would otherwise turn
  // into bools. A null state is written as null.
  trace.Data("GameInitialState", "GameInitialState", GameInitialState);
}

GameReadyEvent GameReadyEvent::Create(korvo::game::GameReadyState* gameReadyState) {
  GameReadyEvent record;
  record.GameReadyState = gameReadyState;
  return record;
}
void GameReadyEvent::Trace(EventTrace& trace) const {
  trace.Data("GameReadyState", "GameReadyState", GameReadyState);
}

GamePlayingEvent GamePlayingEvent::Create(korvo::game::GamePlayingState* gamePlayingState) {
  GamePlayingEvent record;
  record.GamePlayingState = gamePlayingState;
  return record;
}
void GamePlayingEvent::Trace(EventTrace& trace) const {
  trace.Data("GamePlayingState", "GamePlayingState", GamePlayingState);
}

// This record carries no data, so it declares no Trace of its own.
GamePlayingEndEvent GamePlayingEndEvent::Create() { return {}; }

GamePausedEvent GamePausedEvent::Create(BaseGameState* gameState) {
  GamePausedEvent record;
  record.GameState = gameState;
  return record;
}
// The pointer reaches the describer as const void*, so the type name must match the member's
// declared type: the describer has to cast back to BaseGameState, not to a derived state.
void GamePausedEvent::Trace(EventTrace& trace) const { trace.Data("GameState", "BaseGameState", GameState); }

GameWonEvent GameWonEvent::Create(BaseGameState* gameState) {
  GameWonEvent record;
  record.GameState = gameState;
  return record;
}
void GameWonEvent::Trace(EventTrace& trace) const { trace.Data("GameState", "BaseGameState", GameState); }

GameFailedEvent GameFailedEvent::Create(BaseGameState* gameState) {
  GameFailedEvent record;
  record.GameState = gameState;
  return record;
}
void GameFailedEvent::Trace(EventTrace& trace) const { trace.Data("GameState", "BaseGameState", GameState); }

GameWonEventOnCanvas GameWonEventOnCanvas::Create() { return {}; }
GameFailedEventOnCanvas GameFailedEventOnCanvas::Create() { return {}; }

LevelLoadedEvent LevelLoadedEvent::Create(ILevel* levelData) {
  LevelLoadedEvent record;
  record.LevelData = levelData;
  return record;
}
// The name given is the declared type ILevel, whatever the concrete level is.
void LevelLoadedEvent::Trace(EventTrace& trace) const { trace.Data("LevelData", "ILevel", LevelData); }

LevelUnloadedEvent LevelUnloadedEvent::Create() { return {}; }

SetGameOpenLoadingPercentageEvent SetGameOpenLoadingPercentageEvent::Create(int percentage) {
  SetGameOpenLoadingPercentageEvent record;
  record.Percentage = percentage;
  return record;
}
void SetGameOpenLoadingPercentageEvent::Trace(EventTrace& trace) const {
  trace.Field("Percentage", Percentage);
}

}  // namespace korvo::game
