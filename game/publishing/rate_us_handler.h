#pragma once
// RateUsHandler: on a rate-us request at the right level, asks the store's
// in-app review service for its rating dialog. Whether the dialog shows is
// the store's decision; the game learns nothing back and remembers nothing.
#include "engine/routine/routine.h"
#include "engine/world/component.h"

namespace korvo::game {

class LevelSystem;
class RemoteConfigurationSystem;
struct RequestRateUsEvent;

class RateUsHandler : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  void OnRequestRateUs(const RequestRateUsEvent& event);
  /// The review flow, only while the highest level number is RateUsLevel + 1.
  void RequestRateUsPanel();
  /// The review flow without the level test.
  void TryToShow();
  /// Requests the review flow, then launches it; errors are logged.
  Routine RequestAppReviewAndroid();

 private:
  RemoteConfigurationSystem* RemoteConfiguration();
  LevelSystem* Levels();

  // Weak: a system destroyed before the handler reads as missing and is looked up again.
  Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  Ref<LevelSystem> _levelSystem;
};

}  // namespace korvo::game
