#pragma once
// HapticManager: answers gameplay events with vibration presets while it is
// enabled: a light impact for a selected object, success for a merge,
// failure for a lost level, selection for a passive select; a won level
// gives none.
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo::game {

class VibrationSystem;
struct MatchObjectSelectEvent;
struct MatchObjectPassiveSelectEvent;
struct MatchCompleteEvent;
struct GameFailedEvent;
struct GameWonEvent;

class HapticManager : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  void OnMatchObjectSelectEvent(const MatchObjectSelectEvent& event);
  void OnMatchObjectPassiveSelectEvent(const MatchObjectPassiveSelectEvent& event);
  void OnMatchCompleteEvent(const MatchCompleteEvent& event);
  void OnGameFailedEvent(const GameFailedEvent& event);
  void OnGameWonEvent(const GameWonEvent& event);

 private:
  /// Fetched on first use and cached; fetched again once destroyed.
  VibrationSystem* GetVibrationSystem();

  Ref<VibrationSystem> _vibrationSystem;
};

}  // namespace korvo::game
