#pragma once
// GameWonWindow: the level-won screen. Particles switch on, the background
// fades in, the headline and then the next button scale in; part-way through
// it announces GameWonEventOnCanvas for the publishing layer.
#include <vector>

#include "engine/ui/image.h"
#include "engine/world/game_object.h"
#include "engine/world/transform.h"
#include "game/ui/base_window.h"

namespace korvo::game {

class GameWonWindow : public BaseWindow {
 public:
  /// Background alpha at the end of its fade.
  static constexpr float kBackgroundAlpha = 0.47f;

  Ref<Transform> youWin;
  Ref<Transform> nextButton;
  Ref<Image> backgroundImage;
  /// Seconds (scaled) between the headline's start and the announcement.
  float nextButtonDelay = 0.5f;
  /// Seconds of the next button's scale-in.
  float nextButtonDuration = 0.3f;
  /// Seconds of the headline's scale-in.
  float youWinDuration = 0.4f;
  std::vector<Ref<GameObject>> particles;

  /// Button handler: blocks input on the window, then loads the level.
  void _NextButton();

 protected:
  void OnPreAppear() override;
  Routine AppearProgress() override;
  Routine DisappearProgress() override;

 private:
  /// Set by the first press of the button in a showing: one press, one load.
  bool loadRequested = false;
};

}  // namespace korvo::game
