// With only the last goal triple left, the late-landing strategy digs with the
// other kinds while a copy of the goal lies buried, and always names the goal
// kind last, so the bot never waits on a pile that has nothing else in reach.
#include "tools/autoplay/late_landing_strategy.h"

#include <map>
#include <vector>

#include "tests/game/match/match_fixture.h"
#include "tests/tools/autoplay/table_reach.h"

namespace korvo::game {
namespace {

using testing::TableReach;
using LateLandingStrategyTest = testing::MatchTest;

TEST_F(LateLandingStrategyTest, TheLastGoalTripleWaitsForNothing) {
  MakeTray();
  constexpr int kGoal = 1, kOther = 2;
  std::vector<MatchObject*> heap;
  for (int kind : {kGoal, kGoal, kGoal, kOther, kOther, kOther}) {
    heap.push_back(MakeMatchObject("Item", kind));
    heap.back()->setGoal = kind == kGoal;
  }
  struct Case {
    const char* what;
    std::map<int, int> reachable;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"a goal copy buried: dig with the other kind, the goal last",
       {{kGoal, 2}, {kOther, 3}},
       {kOther, kGoal}},
      {"nothing else in reach: the goal is still named", {{kGoal, 1}, {kOther, 0}}, {kOther, kGoal}},
      {"every goal copy in reach: crowd the tray first", {{kGoal, 3}, {kOther, 3}}, {kOther, kGoal}},
  };
  for (const Case& test : cases) {
    LateLandingStrategy strategy;
    const TableReach reach(test.reachable);
    std::vector<int> kinds;
    strategy.NextKinds(AutoplayView{tray, heap, &reach}, kinds);
    EXPECT_EQ(kinds, test.expected) << test.what;
  }
}

}  // namespace
}  // namespace korvo::game
