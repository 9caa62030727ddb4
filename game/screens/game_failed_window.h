#pragma once
// GameFailedWindow: the level-failed screen. The background fades in, the
// headline and then the retry button scale in, and the picture of the reason
// (tray full, or time up) is chosen from the game's end data.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/game_object.h"
#include "engine/world/transform.h"
#include "game/ui/base_window.h"

namespace korvo::game {

class GameFailedWindow : public BaseWindow {
 public:
  /// Authored on the window; its text is not changed here.
  Ref<Text> infoText;
  Ref<Transform> youLose;
  Ref<Transform> retryButton;
  Ref<Image> backgroundImage;
  /// Seconds (scaled) between the headline's start and the announcement.
  float retryButtonDelay = 0.5f;
  /// Seconds of the retry button's scale-in.
  float retryButtonDuration = 0.3f;
  /// Seconds of the headline's scale-in.
  float youLoseDuration = 0.4f;
  /// Background alpha at the end of its fade (0..1).
  float backgroundFadeValue = 0.5f;
  Ref<GameObject> outOfSpaceImage;
  Ref<GameObject> outOfTimeImage;

  /// Button handler: raises the blocker, then loads the same level again.
  void _RetryButton();

 protected:
  void OnPreAppear() override;
  Routine AppearProgress() override;
  Routine DisappearProgress() override;

 private:
  void ShowReason();

  /// Set by the first press of the button in a showing: one press, one load.
  bool loadRequested = false;
};

}  // namespace korvo::game
