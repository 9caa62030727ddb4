#pragma once
// Event records of the game state machine, level flow and scenes.
#include "game/core/events/event_manager.h"
#include "game/core/events/event_types.h"

namespace korvo::game {

/// The initial state started.
struct GameInitialEvent : EventRecord<GameInitialEvent> {
  korvo::game::GameInitialState* GameInitialState = nullptr;
  static GameInitialEvent Create(korvo::game::GameInitialState* gameInitialState);
  void Trace(EventTrace& trace) const;
};

/// The ready state started.
struct GameReadyEvent : EventRecord<GameReadyEvent> {
  korvo::game::GameReadyState* GameReadyState = nullptr;
  static GameReadyEvent Create(korvo::game::GameReadyState* gameReadyState);
  void Trace(EventTrace& trace) const;
};

/// The playing state started.
struct GamePlayingEvent : EventRecord<GamePlayingEvent> {
  korvo::game::GamePlayingState* GamePlayingState = nullptr;
  static GamePlayingEvent Create(korvo::game::GamePlayingState* gamePlayingState);
  void Trace(EventTrace& trace) const;
};

/// The playing state stopped.
struct GamePlayingEndEvent : EventRecord<GamePlayingEndEvent> {
  static GamePlayingEndEvent Create();
};

/// The paused state started; GameState is the paused state.
struct GamePausedEvent : EventRecord<GamePausedEvent> {
  BaseGameState* GameState = nullptr;
  static GamePausedEvent Create(BaseGameState* gameState);
  void Trace(EventTrace& trace) const;
};

/// The won state started; GameState is the won state.
struct GameWonEvent : EventRecord<GameWonEvent> {
  BaseGameState* GameState = nullptr;
  static GameWonEvent Create(BaseGameState* gameState);
  void Trace(EventTrace& trace) const;
};

/// The failed state started; GameState is the failed state.
struct GameFailedEvent : EventRecord<GameFailedEvent> {
  BaseGameState* GameState = nullptr;
  static GameFailedEvent Create(BaseGameState* gameState);
  void Trace(EventTrace& trace) const;
};

/// The won window is making its entrance.
struct GameWonEventOnCanvas : EventRecord<GameWonEventOnCanvas> {
  static GameWonEventOnCanvas Create();
};

/// The failed window is making its entrance.
struct GameFailedEventOnCanvas : EventRecord<GameFailedEventOnCanvas> {
  static GameFailedEventOnCanvas Create();
};

/// A level's content is ready; LevelData is the level just loaded.
struct LevelLoadedEvent : EventRecord<LevelLoadedEvent> {
  ILevel* LevelData = nullptr;
  static LevelLoadedEvent Create(ILevel* levelData);
  void Trace(EventTrace& trace) const;
};

/// The current level was unloaded.
struct LevelUnloadedEvent : EventRecord<LevelUnloadedEvent> {
  static LevelUnloadedEvent Create();
};

/// A record that carries the scene a notification is about.
template <class Self>
struct SceneEventRecord : EventRecord<Self> {
  Ref<korvo::Scene> Scene;
  static Self Create(Ref<korvo::Scene> scene) {
    Self record;
    record.Scene = std::move(scene);
    return record;
  }
  void Trace(EventTrace& trace) const { trace.Field("Scene", Scene); }
};

/// A scene that is not a game scene has loaded.
struct SceneLoadedEvent : SceneEventRecord<SceneLoadedEvent> {};
/// A scene that is not a game scene has unloaded.
struct SceneUnloadedEvent : SceneEventRecord<SceneUnloadedEvent> {};
/// One of the game scenes has loaded.
struct GameSceneLoadedEvent : SceneEventRecord<GameSceneLoadedEvent> {};
/// One of the game scenes has unloaded.
struct GameSceneUnloadedEvent : SceneEventRecord<GameSceneUnloadedEvent> {};

/// Raises the start-up loading bar's limit; Percentage is 0 to 100.
struct SetGameOpenLoadingPercentageEvent : EventRecord<SetGameOpenLoadingPercentageEvent> {
  int Percentage = 0;
  static SetGameOpenLoadingPercentageEvent Create(int percentage);
  void Trace(EventTrace& trace) const;
};

}  // namespace korvo::game
