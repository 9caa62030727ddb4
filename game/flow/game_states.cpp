/*
 * Sends each state's start event and runs the window hooks around its stay. Hooks are optional,
 * and the failed state's show hook goes through a shared routine instead of running at once.
 */
#include "game/flow/game_states.h"

#include "engine/routine/routine.h"
#include "game/core/events/events.h"

namespace korvo::game {
namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The hook is taken by value, so the coroutine keeps its own copy across the wait.
Routine ShowAfterRealDelay(std::function<void()> show) {
  co_await WaitForSecondsRealtime(GameFailedState::kWindowDelay);
  Call(show);
}

}  // namespace

void GameInitialState::InvokeStateStartEvent() { GameInitialEvent::Create(this).Send(); }
void GameInitialState::OnStateStart() { Call(window.show); }
void GameInitialState::OnStateStop() { Call(window.hide); }

void GameReadyState::InvokeStateStartEvent() { GameReadyEvent::Create(this).Send(); }
// This also drops a failed window still waiting out its half second on the shared runner.
void GameReadyState::OnStateStop() { StopAllSharedRoutines(); }

void GamePlayingState::InvokeStateStartEvent() { GamePlayingEvent::Create(this).Send(); }
void GamePlayingState::OnStateStart() { Call(window.show); }
void GamePlayingState::OnStateStop() {
  // Listeners hear of the end before the window is told to hide.
  GamePlayingEndEvent::Create().Send();
  Call(window.hide);
}

void GamePausedState::InvokeStateStartEvent() { GamePausedEvent::Create(this).Send(); }

void GameWonState::InvokeStateStartEvent() { GameWonEvent::Create(this).Send(); }
void GameWonState::OnStateStart() { Call(window.show); }
void GameWonState::OnStateStop() { Call(window.hide); }

void GameFailedState::InvokeStateStartEvent() { GameFailedEvent::Create(this).Send(); }
void GameFailedState::OnStateStart() { StartSharedRoutine(ShowAfterRealDelay(window.show)); }
void GameFailedState::OnStateStop() { Call(window.hide); }

}  // namespace korvo::game
