#pragma once
// Clears the goals: finishes the triples started in the tray (the fullest
// first), else starts one of a goal kind (the kinds the level counts), else of
// any kind with three left. A new triple starts only while the tray holds at
// most four objects, so the open ones can always finish before it fills, and
// preferably of a kind with three copies in reach: a triple whose last copy
// lies buried would otherwise hold its slots until the clock runs out.
#include "tools/autoplay/autoplay_strategy.h"

namespace korvo::game {

class WinStrategy : public AutoplayStrategy {
 public:
  static constexpr size_t kMostHeldBeforeANewTriple = 4;

  std::string_view Name() const override { return "win"; }
  WinStrategy() { present_.reserve(64); }
  void NextKinds(const AutoplayView& view, std::vector<int>& kinds) override;

 private:
  std::vector<int> present_;  // the kinds lying free, reused every frame
};

}  // namespace korvo::game
