#pragma once
// Clears the goals: finishes the triple started in the tray, else starts one
// of a goal kind (the kinds the level counts), else of any kind with three
// left. The tray never holds more than one unfinished kind, so it never fills.
#include "game/match/autoplay/autoplay_strategy.h"

namespace korvo::game {

class WinStrategy : public AutoplayStrategy {
 public:
  std::string_view Name() const override { return "win"; }
  void NextKinds(const AutoplayView& view, std::vector<int>& kinds) override;
};

}  // namespace korvo::game
