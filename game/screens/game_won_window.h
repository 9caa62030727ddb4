#pragma once
// GameWonWindow: the level-won screen. Particles switch on, the background
// fades in, the headline and then the next button scale in; part-way through
// it announces GameWonEventOnCanvas for the publishing layer. With the
// headline, the level's stars and its time bonus count up (read from the
// play screen's LevelStarTally); a tap on the screen or NEXT ends the counts.
#include <vector>

#include "engine/ui/image.h"
#include "engine/world/game_object.h"
#include "engine/world/transform.h"
#include "game/screens/count_up_label.h"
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
  /// The level's merge stars and stars for time left; either may be none.
  Ref<CountUpLabel> starsCountUp;
  Ref<CountUpLabel> timeBonusCountUp;
  /// Seconds (scaled) from the headline's start to each count's start.
  static constexpr float kStarsCountDelay = 0.15f;
  static constexpr float kTimeBonusCountDelay = 0.55f;

  /// Button handler: ends the counts, blocks input on the window, then loads the level.
  void _NextButton();
  /// Button handler of the screen's background: the counts jump to their values.
  void _SkipCountUp();

 protected:
  void OnPreAppear() override;
  Routine AppearProgress() override;
  Routine DisappearProgress() override;

 private:
  /// Both counts run up to the play screen's tally.
  void StartCountUps();

  /// Set by the first press of the button in a showing: one press, one load.
  bool loadRequested = false;
};

}  // namespace korvo::game
