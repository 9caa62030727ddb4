#pragma once
// Fills the tray without ever completing a triple (new kinds first, then a
// second of a kind), so the seventh landing fails the level "OUT OF SPACE!".
// A level needs four kinds or more for that.
#include "tools/autoplay/autoplay_strategy.h"

namespace korvo::game {

class FailSpaceStrategy : public AutoplayStrategy {
 public:
  std::string_view Name() const override { return "fail-space"; }
  void NextKinds(const AutoplayView& view, std::vector<int>& kinds) override;
};

}  // namespace korvo::game
