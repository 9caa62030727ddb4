// The winning strategy starts a new triple of a kind whose three copies a tap
// reaches before one whose copies lie buried (a triple waiting on a buried
// copy holds its slots until the clock runs out), and still names the buried
// kinds after those, so the bot never waits while something can be picked.
#include "tools/autoplay/win_strategy.h"

#include <algorithm>
#include <map>

#include "tests/game/match/match_fixture.h"
#include "tests/tools/autoplay/table_reach.h"

namespace korvo::game {
namespace {

using testing::TableReach;
using WinStrategyTest = testing::MatchTest;

TEST_F(WinStrategyTest, NewTripleOfAKindInReachFirst) {
  MakeTray();
  std::vector<MatchObject*> heap;
  for (int kind : {1, 1, 1, 2, 2, 2}) heap.push_back(MakeMatchObject("Item", kind));
  struct Case {
    std::map<int, int> reachable;
    std::vector<int> expectedFirst;
  };
  const Case cases[] = {
      {{{1, 3}, {2, 3}}, {1, 2}},  // both in reach: the order met
      {{{1, 2}, {2, 3}}, {2}},     // kind 1 has a buried copy: kind 2 first
      {{{1, 0}, {2, 1}}, {1, 2}},  // nothing in reach: every kind still named
  };
  WinStrategy strategy;
  for (const Case& test : cases) {
    const TableReach reach(test.reachable);
    std::vector<int> kinds;
    strategy.NextKinds(AutoplayView{tray, heap, &reach}, kinds);
    ASSERT_GE(kinds.size(), test.expectedFirst.size());
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + static_cast<long>(test.expectedFirst.size())),
              test.expectedFirst)
        << "reach of kind 1: " << test.reachable.at(1) << ", of kind 2: " << test.reachable.at(2);
    EXPECT_TRUE(std::find(kinds.begin(), kinds.end(), 1) != kinds.end()) << "a buried kind stays a choice";
  }
}

}  // namespace
}  // namespace korvo::game
