#pragma once
// DemoPopUp: the framework test scene's pop-up. Its dimmed background fades
// in while its contents pop up; a tap on the background closes it.
#include "engine/routine/routine.h"
#include "game/ui/base_pop_up.h"

namespace korvo::content {

class DemoPopUp : public game::BasePopUp {
 public:
  /// Seconds (scaled time) of each way.
  float duration = 0.35f;
  /// Alpha of the background dimmer when shown.
  float backgroundAlpha = 0.65f;

 protected:
  void OnPreAppear() override;
  Routine AppearProgress() override;
  void OnPreDisappear() override;
  Routine DisappearProgress() override;
};

}  // namespace korvo::content
