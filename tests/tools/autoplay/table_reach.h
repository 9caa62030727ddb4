#pragma once
// A reach for strategy tests: how many copies of each kind a tap reaches, from a table.
#include <algorithm>
#include <map>

#include "tools/autoplay/autoplay_strategy.h"

namespace korvo::game::testing {

class TableReach : public AutoplayReach {
 public:
  explicit TableReach(std::map<int, int> reachable) : reachable_(std::move(reachable)) {}
  int ReachableOfKind(int kind, int atMost) const override { return std::min(reachable_.at(kind), atMost); }

 private:
  std::map<int, int> reachable_;
};

}  // namespace korvo::game::testing
