/*
 * Keeps the combo value and runs its time window as a tween whose target is the system itself. An
 * increase stores and announces the value, then restarts the tween; its completion, a level load
 * and enabling all go through ResetCombo.
 */
#include "game/match/combo_system.h"

#include "engine/tween/tweens.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo_constants.h"

namespace korvo::game {

void ComboSystem::OnEnabled() {
  ResetCombo();
  EventManager::RegisterHandler<&ComboSystem::OnLevelLoadedEvent>(this);
}

void ComboSystem::OnDisabled() { EventManager::UnregisterHandler<&ComboSystem::OnLevelLoadedEvent>(this); }

void ComboSystem::SetCurrentCombo(int value) {
  currentCombo = value;
  ComboMultiplierChangeEvent::Create(value).Send();
}

void ComboSystem::IncreseCombo() {
  SetCurrentCombo(currentCombo + 1);
  StartComboDuration();
}

void ComboSystem::StartComboDuration() {
  // Without this, the earlier window would keep running and its completion would reset the combo
  // in the middle of the new window.
  Tweens::Kill(this);
  // The window tween targets the system: killed by the next increase or a
  // reset, and ended quietly should the system go away.
  Tweens::Value(1.0f, 0.0f, KorvoConstants::COMBO_DURATION, [this](float value) { ComboChangeAction(value); })
      .SetEase(Ease::Linear)
      .SetTarget(this)
      .OnComplete([this] { ResetCombo(); });
}

void ComboSystem::ComboChangeAction(float value) { OnComboDurationChange.Emit(value); }

void ComboSystem::ResetCombo() {
  Tweens::Kill(this);
  SetCurrentCombo(1);
  OnComboDurationChange.Emit(0.0f);
}

void ComboSystem::OnLevelLoadedEvent(const LevelLoadedEvent&) { ResetCombo(); }

}  // namespace korvo::game
