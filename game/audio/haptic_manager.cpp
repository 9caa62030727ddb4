/*
 * Turns gameplay events into vibration calls. Enabling the component subscribes its handlers to
 * the event manager and disabling removes them, so events reach it only in between. Each handler
 * that vibrates ignores the event's contents, gets the vibration system through one shared cached
 * reference and fires a single preset.
 */
#include "game/audio/haptic_manager.h"

#include "game/audio/vibration_system.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"

namespace korvo::game {

VibrationSystem* HapticManager::GetVibrationSystem() {
  if (!_vibrationSystem) _vibrationSystem = Korvo::GetSystem<VibrationSystem>();
  return _vibrationSystem.Get();
}

void HapticManager::OnEnabled() {
  EventManager::RegisterHandler<&HapticManager::OnMatchObjectSelectEvent>(this);
  EventManager::RegisterHandler<MatchObjectPassiveSelectEvent>(
      this, &HapticManager::OnMatchObjectPassiveSelectEvent);
  EventManager::RegisterHandler<&HapticManager::OnMatchCompleteEvent>(this);
  EventManager::RegisterHandler<&HapticManager::OnGameFailedEvent>(this);
  EventManager::RegisterHandler<&HapticManager::OnGameWonEvent>(this);
}

// Mirrors OnEnabled entry by entry: the subscriptions hold this object's pointer, so a handler
// added there needs its removal here, or events would still be sent to a disabled component.
void HapticManager::OnDisabled() {
  EventManager::UnregisterHandler<&HapticManager::OnMatchObjectSelectEvent>(this);
  EventManager::UnregisterHandler<MatchObjectPassiveSelectEvent>(
      this, &HapticManager::OnMatchObjectPassiveSelectEvent);
  EventManager::UnregisterHandler<&HapticManager::OnMatchCompleteEvent>(this);
  EventManager::UnregisterHandler<&HapticManager::OnGameFailedEvent>(this);
  EventManager::UnregisterHandler<&HapticManager::OnGameWonEvent>(this);
}

void HapticManager::OnMatchObjectSelectEvent(const MatchObjectSelectEvent& /*event*/) {
  // With no vibration system the event is dropped, not queued for later.
  if (VibrationSystem* vibration = GetVibrationSystem()) vibration->TriggerLight();
}

void HapticManager::OnMatchObjectPassiveSelectEvent(const MatchObjectPassiveSelectEvent& /*event*/) {
  if (VibrationSystem* vibration = GetVibrationSystem()) vibration->TriggerSelection();
}

void HapticManager::OnMatchCompleteEvent(const MatchCompleteEvent& /*event*/) {
  if (VibrationSystem* vibration = GetVibrationSystem()) vibration->TriggerSuccess();
}

void HapticManager::OnGameFailedEvent(const GameFailedEvent& /*event*/) {
  if (VibrationSystem* vibration = GetVibrationSystem()) vibration->TriggerFailure();
}

// Subscribed like the others, but a win deliberately triggers no preset here.
void HapticManager::OnGameWonEvent(const GameWonEvent& /*event*/) {}

}  // namespace korvo::game
