#pragma once
// GameOpenLoading: the start-up loading bar. It climbs 5 percentage points
// every 0.2 s of real time up to its current limit (raised by events while
// the publishing layer starts), jumps to 100 % when the game scene has
// loaded, and its screen is destroyed 0.4 s later.
#include "engine/routine/routine.h"
#include "engine/world/component.h"

namespace korvo {
class Slider;
class Text;
}  // namespace korvo

namespace korvo::game {

struct GameSceneLoadedEvent;
struct SetGameOpenLoadingPercentageEvent;

class GameOpenLoading : public Component {
 public:
  Ref<Slider> slider;
  Ref<Text> percentageText;
  /// The bar does not advance past this percentage on its own.
  int currentPercentageLimit = 20;
  int currentPercentage = 0;

  /// Shows a progress value in [0, 1].
  void ChangeValue(float value);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnGameSceneLoadedEvent(const GameSceneLoadedEvent& event);
  void OnSetGameOpenLoadingPercentageEvent(const SetGameOpenLoadingPercentageEvent& event);

 private:
  Routine Advance();
  Routine Finish();
  RoutineHandle advance_;
};

}  // namespace korvo::game
