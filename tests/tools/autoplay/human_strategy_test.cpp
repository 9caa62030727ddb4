// The human-paced strategy plans from what it sees only: the tray's open
// triples first, then a kind with a whole triple in sight (goal kinds first),
// then one with fewer copies in sight; it never names a kind it cannot see.
// Its looks fall in a person's range, longer when what it wants is out of
// sight, and replay with the seed; a wrong kind comes first only now and then.
#include "tools/autoplay/human_strategy.h"

#include <set>

#include "game/match/combo_system.h"
#include "tests/game/match/match_fixture.h"

namespace korvo::game {
namespace {

class HiddenObjects : public AutoplayReach {
 public:
  int ReachableOfKind(int, int atMost) const override { return atMost; }
  bool Sees(MatchObject& object) const override { return hidden.count(&object) == 0; }
  std::set<const MatchObject*> hidden;
};

class HumanStrategyTest : public testing::MatchTest {
 protected:
  HumanStrategyTest() {
    Korvo::GetSystem<ComboSystem>();
    MakeTray();
  }
  /// An empty tray in place of the old one.
  void NewTray() {
    GameObject::DestroyImmediate(tray->GetGameObject());
    MakeTray();
  }
  /// Free objects of the kind, the first `seen` of them in sight.
  void AddToHeap(int kind, int count, int seen, bool goal) {
    for (int i = 0; i < count; ++i) {
      MatchObject* object = MakeMatchObject("Item", kind);
      object->setGoal = goal;
      heap.push_back(object);
      if (i >= seen) reach.hidden.insert(object);
    }
  }
  /// Puts an object of the kind in the tray, as a tap would.
  void HoldInTray(int kind) { MakeMatchObject("Held", kind)->PointerUpAction(); }
  std::vector<int> Plan(HumanStrategy& strategy) {
    std::vector<int> kinds;
    strategy.NextKinds(AutoplayView{tray, heap, &reach}, kinds);
    return kinds;
  }
  std::vector<MatchObject*> heap;
  HiddenObjects reach;
};

TEST_F(HumanStrategyTest, PlansFromTheTrayThenWholeTriplesInSightAndNeverFromHiddenKinds) {
  AddToHeap(1, 3, 3, /*goal=*/true);
  AddToHeap(2, 3, 3, /*goal=*/false);
  AddToHeap(3, 3, 2, /*goal=*/true);
  AddToHeap(4, 3, 1, /*goal=*/true);
  AddToHeap(5, 3, 0, /*goal=*/true);  // all buried
  struct Case {
    std::vector<int> held;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{}, {1, 2, 3, 4}},         // whole triples in sight, the goal kind first; then fewer in sight
      {{4}, {4, 1, 2, 3}},        // a single in the tray wants its second first
      {{3, 3, 4}, {3, 4, 1, 2}},  // a pair's third before a single's second
      {{5, 5}, {1, 2, 3, 4}},     // the pair's kind is all buried: it is not named
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.held));
    for (int kind : c.held) HoldInTray(kind);
    ASSERT_EQ(tray->MatchObjects().size(), c.held.size());
    HumanStrategy strategy(7, /*decoyChance=*/0.0f);
    EXPECT_EQ(Plan(strategy), c.expected);
    NewTray();
  }
}

TEST_F(HumanStrategyTest, LooksLikeAPersonLongerWhenSearchingAndReplaysWithItsSeed) {
  AddToHeap(1, 3, 3, /*goal=*/true);
  AddToHeap(2, 3, 0, /*goal=*/false);
  const AutoplayView view{tray, heap, &reach};
  const float slowest =
      HumanStrategy::kSlowestLook + HumanStrategy::kCrowdedExtra + HumanStrategy::kSearchExtra;
  HumanStrategy first(42), second(42), other(43);
  bool differs = false;
  for (int pick = 0; pick < 200; ++pick) {
    Plan(first);
    Plan(second);
    Plan(other);
    const float look = first.LookSeconds(view);
    EXPECT_GE(look, HumanStrategy::kQuickestLook);
    EXPECT_LE(look, slowest);
    EXPECT_EQ(second.LookSeconds(view), look) << "pick " << pick;
    differs = differs || other.LookSeconds(view) != look;
  }
  EXPECT_TRUE(differs) << "another seed draws other looks";
  // The tray waits for a kind that is nowhere in sight: the look includes the search.
  HoldInTray(2);
  HumanStrategy searching(42);
  for (int pick = 0; pick < 50; ++pick) {
    Plan(searching);
    EXPECT_GE(searching.LookSeconds(view), HumanStrategy::kQuickestLook + HumanStrategy::kSearchExtra);
  }
}

TEST_F(HumanStrategyTest, PicksAWrongKindFirstNowAndThen) {
  AddToHeap(1, 3, 3, /*goal=*/true);
  AddToHeap(2, 3, 3, /*goal=*/false);
  AddToHeap(3, 3, 3, /*goal=*/false);
  HumanStrategy strategy(5);
  int wrong = 0;
  constexpr int kPicks = 2000;
  for (int pick = 0; pick < kPicks; ++pick)
    if (Plan(strategy).front() != 1) ++wrong;
  EXPECT_GT(wrong, kPicks / 100);
  EXPECT_LT(wrong, kPicks * 8 / 100);
}

}  // namespace
}  // namespace korvo::game
