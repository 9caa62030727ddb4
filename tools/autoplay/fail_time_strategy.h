#pragma once
// Starts the clock with one touch on the scene and then waits for it to run
// out ("OUT OF TIME!").
#include "tools/autoplay/autoplay_strategy.h"

namespace korvo::game {

class FailTimeStrategy : public AutoplayStrategy {
 public:
  std::string_view Name() const override { return "fail-time"; }
  void NextKinds(const AutoplayView&, std::vector<int>&) override {}
  bool Picks() const override { return false; }
};

}  // namespace korvo::game
