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
  EventManager::RegisterHandler<MatchObjectSelectEvent>(this, &HapticManager::OnMatchObjectSelectEvent);
  EventManager::RegisterHandler<MatchObjectPassiveSelectEvent>(
      this, &HapticManager::OnMatchObjectPassiveSelectEvent);
  EventManager::RegisterHandler<MatchCompleteEvent>(this, &HapticManager::OnMatchCompleteEvent);
  EventManager::RegisterHandler<GameFailedEvent>(this, &HapticManager::OnGameFailedEvent);
  EventManager::RegisterHandler<GameWonEvent>(this, &HapticManager::OnGameWonEvent);
}

void HapticManager::OnDisabled() {
  EventManager::UnregisterHandler<MatchObjectSelectEvent>(this, &HapticManager::OnMatchObjectSelectEvent);
  EventManager::UnregisterHandler<MatchObjectPassiveSelectEvent>(
      this, &HapticManager::OnMatchObjectPassiveSelectEvent);
  EventManager::UnregisterHandler<MatchCompleteEvent>(this, &HapticManager::OnMatchCompleteEvent);
  EventManager::UnregisterHandler<GameFailedEvent>(this, &HapticManager::OnGameFailedEvent);
  EventManager::UnregisterHandler<GameWonEvent>(this, &HapticManager::OnGameWonEvent);
}

void HapticManager::OnMatchObjectSelectEvent(const MatchObjectSelectEvent& /*event*/) {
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

void HapticManager::OnGameWonEvent(const GameWonEvent& /*event*/) {}

}  // namespace korvo::game
