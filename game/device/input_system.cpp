/*
 * Turns touch signals into pointer and pan events, gated by one flag that level loading sets and
 * unloading clears. Initialize subscribes to both level events and finger signals, and
 * DeInitialize undoes both. An accepted down may start the game, then sends the pointer event,
 * then opens a pan; updates feed that pan and the finger's lift closes it.
 */
#include "game/device/input_system.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/input/touch_input.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"

namespace korvo::game {
namespace {

using FingerCallback = void (InputSystem::*)(const Finger&);

// The callback holds a weak reference: should the system go without
// DeInitialize (destroyed while the registry shuts down), a touch finds it
// missing instead of calling into freed memory.
IGameStarter::Lookup gameStarterLookup = nullptr;

Connection Subscribe(Signal<const Finger&>& signal, InputSystem* system, FingerCallback callback) {
  return signal.Connect([self = Ref<InputSystem>(system), callback](const Finger& finger) {
    if (InputSystem* live = self.Get()) (live->*callback)(finger);
  });
}

}  // namespace

// Hands back the former lookup so that a caller can restore it later.
IGameStarter::Lookup IGameStarter::SetLookup(Lookup lookup) {
  return std::exchange(gameStarterLookup, lookup);
}

// The lookup runs anew on each call, so no starter pointer is kept here that could go stale.
IGameStarter* IGameStarter::Get() { return gameStarterLookup ? gameStarterLookup() : nullptr; }

void InputSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler<&InputSystem::OnLevelLoaded>(this);
  EventManager::RegisterHandler<&InputSystem::OnLevelUnloaded>(this);
  TouchInput& touch = GetGameObject()->GetWorld()->Module<TouchInput>();
  fingerDownConnection = Subscribe(touch.fingerDown, this, &InputSystem::PointerDown);
  fingerUpdateConnection = Subscribe(touch.fingerUpdate, this, &InputSystem::DragExecuting);
  fingerTapConnection = Subscribe(touch.fingerTap, this, &InputSystem::PointerClick);
  fingerUpConnection = Subscribe(touch.fingerUp, this, &InputSystem::PointerUp);
}

void InputSystem::DeInitialize() {
  BaseSystem::DeInitialize();
  EventManager::UnregisterHandler<&InputSystem::OnLevelLoaded>(this);
  EventManager::UnregisterHandler<&InputSystem::OnLevelUnloaded>(this);
  fingerDownConnection.Reset();
  fingerUpdateConnection.Reset();
  fingerTapConnection.Reset();
  fingerUpConnection.Reset();
}

void InputSystem::PointerDown(const Finger& finger) {
  if (!canGetInput) return;
  if (finger.IsOverUi()) return;
  // Runs before the down event is sent, so on a level's first touch StartGame has already been
  // called when listeners receive that event.
  FirstInputCheck();
  PointerDownEvent::Create(&finger).Send();
  DragStart(finger);
}

void InputSystem::FirstInputCheck() {
  if (isFirstInputGiven) return;
  FirstInputEvent::Create().Send();
  if (IGameStarter* starter = IGameStarter::Get())
    starter->StartGame();
  else
    Log::Warning("InputSystem: no game state machine to start the game.");
  // Set last, so IsFirstInputGiven still reads false inside StartGame. It is set even when no
  // starter exists, which limits the warning to one per level.
  isFirstInputGiven = true;
}

void InputSystem::DragStart(const Finger& finger) {
  if (!canGetInput) return;
  // Set before sending, so a listener that asks DragActive during the event sees true.
  dragActive = true;
  PanBeganEvent::Create(&finger).Send();
}

void InputSystem::DragExecuting(const Finger& finger) {
  if (!canGetInput) return;
  // Updates from a finger that went down over the UI open no pan, so with none running they send
  // nothing.
  if (dragActive) PanExecutingEvent::Create(&finger).Send();
}

void InputSystem::PointerUp(const Finger& finger) {
  if (!canGetInput) return;
  // No over-UI test: a finger lifted over a button still ends its touch.
  PointerUpEvent::Create(&finger).Send();
  DragEnd(finger);
}

void InputSystem::DragEnd(const Finger& finger) {
  if (!canGetInput) return;
  // A touch that began over the UI still sends its pointer-up, but without a running pan it sends
  // no pan end.
  if (!dragActive) return;
  PanEndedEvent::Create(&finger).Send();
  dragActive = false;
}

void InputSystem::PointerClick(const Finger& finger) {
  if (!canGetInput) return;
  if (!finger.IsOverUi()) PointerTapEvent::Create(&finger).Send();
}

void InputSystem::OnLevelLoaded(const LevelLoadedEvent&) {
  // Rearms the first-touch check, so the next accepted down calls StartGame again.
  isFirstInputGiven = false;
  canGetInput = true;
}

void InputSystem::OnLevelUnloaded(const LevelUnloadedEvent&) { canGetInput = false; }

}  // namespace korvo::game
