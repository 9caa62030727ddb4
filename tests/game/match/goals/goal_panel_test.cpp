// The level content's announcement, the goal row's entries, their counting
// and the row's entrance.
#include "game/match/goal_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/world/time.h"
#include "tests/game/match/goals/goals_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;

using ::testing::ElementsAre;
using ::testing::Pair;

// Four arbitrary object types drive two groups of tests. In the first, activating level content
// makes the spawner announce its objects, the panel turns them into goals and entries, and Merge
// sends the events that count those entries down until the completion event goes out. The second
// group looks at the spawner alone and at which objects it announces, in what order. In both, the
// listeners must exist before the content is activated, because the announcement is sent during
// activation.
constexpr int A = 11, B = 22, C = 33, D = 44;

class GoalPanelTest : public GoalsTest {
 protected:
  // The panel and the completion log are made before any level content, so both are listening when
  // a test loads its first level.
  GoalPanelTest() {
    panel = MakeGoalPanel();
    completions = GameObject::Create("Completions")->AddComponent<EventLog<MatchStateCompleteEvent>>();
  }

  /// Puts objects of these types under new level content and enables it.
  MatchObjectSpawner* LoadLevel(std::initializer_list<int> types) {
    MatchObjectSpawner* spawner = MakeLevelContent();
    int index = 0;
    for (const int type : types)
      MakeGoalObject("Object" + std::to_string(index++), type)
          ->GetTransform()
          ->SetParent(spawner->GetTransform(), false);
    // Activation comes after the objects are attached: the spawner collects what is under it at
    // this moment.
    spawner->GetGameObject()->SetActive(true);
    Frames(3);  // the entries are built, a frame each without pictures
    return spawner;
  }

  /// The entries in row order: type and the label's text.
  std::vector<std::pair<int, std::string>> Row() const {
    std::vector<std::pair<int, std::string>> row;
    Transform* entries = panel->goalUiParent.Get();
    // Walks the children by position, so the result shows the row as laid out and not the order of
    // the panel's map.
    for (int i = 0; i < entries->ChildCount(); ++i) {
      auto* entry = entries->GetChild(i)->GetGameObject()->GetComponent<GoalUI>();
      row.emplace_back(entry->MatchObjectType(), entry->goalText->GetText());
    }
    return row;
  }
  // Throws for a type without an entry, so ask just for types that the loaded level has as goals.
  GoalUI* Entry(int type) const { return panel->GoalUIs().at(type).Get(); }

  GoalPanel* panel = nullptr;
  EventLog<MatchStateCompleteEvent>* completions = nullptr;
};

TEST_F(GoalPanelTest, OneEntryPerTypeInLevelOrderCountingTheTypesGoalObjects) {
  LoadLevel({A, A, A, B, B, B, C});
  EXPECT_THAT(Row(), ElementsAre(Pair(A, "3"), Pair(B, "3"), Pair(C, "1")));
  EXPECT_EQ(panel->GoalUIs().size(), 3u);
  EXPECT_FALSE(Entry(A)->tick->ActiveSelf());
}

TEST_F(GoalPanelTest, GoalsAreOrderedByTheBestPriorityOfTheirTypeThenByLevelOrder) {
  struct Object {
    int type, priority;
    bool setGoal = true;
  };
  struct Case {
    const char* name;
    std::vector<Object> objects;
    std::vector<std::pair<int, int>> goals;  // type, count
  };
  // In the second case A has priorities 0 and 2; its best, 2, beats B's 1, so A comes first with
  // both of its objects counted. In the third, C leads at equal priority because it appears first
  // in the list.
  const Case cases[] = {
      {"priorities 0, 5, 5", {{A, 0}, {B, 5}, {C, 5}}, {{B, 1}, {C, 1}, {A, 1}}},
      {"a type's best object places it", {{A, 0}, {B, 1}, {A, 2}}, {{A, 2}, {B, 1}}},
      {"equal priorities keep level order", {{C, 0}, {A, 0}, {C, 0}, {B, 0}}, {{C, 2}, {A, 1}, {B, 1}}},
      {"negative priorities go last", {{A, -1}, {B, 0}}, {{B, 1}, {A, 1}}},
      {"no goal objects", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Ref<MatchObject>> objects;
    for (const Object& o : c.objects)
      objects.emplace_back(MakeGoalObject("o", o.type, o.setGoal, o.priority));
    objects.emplace_back(nullptr);  // a destroyed object is left out
    std::vector<std::pair<int, int>> goals;
    // Called directly on a list, without spawner or panel, so the order is checked apart from the
    // building of entries.
    for (const Goal& goal : GoalPanel::BuildGoals(objects))
      goals.emplace_back(goal.MatchObjectType, goal.MatchObjectCount);
    EXPECT_EQ(goals, c.goals) << c.name;
  }
}

TEST_F(GoalPanelTest, EachMergeTakesThreeOffItsTypeAndAZeroEntryTicksShrinksAndHides) {
  LoadLevel({A, A, A, B, B, B, C});
  Merge(D);  // no entry for the type: nothing
  Merge(A);
  GoalUI* a = Entry(A);
  EXPECT_TRUE(a->IsComplete());
  EXPECT_TRUE(a->tick->ActiveSelf());
  EXPECT_FALSE(a->goalText->GetGameObject()->ActiveSelf());
  EXPECT_EQ(a->goalText->GetText(), "0");
  // The two waits bracket the end of the shrink: at 0.9 s the entry is small but active, at 1.1 s
  // it is hidden.
  Seconds(0.9);
  EXPECT_TRUE(a->GetGameObject()->ActiveSelf()) << "still shrinking";
  EXPECT_LT(a->GetTransform()->LocalScale().x, 0.5f);
  Seconds(0.2);
  EXPECT_FALSE(a->GetGameObject()->ActiveSelf());

  Merge(C);  // a count of one completes at the first merge; the surplus is dropped
  EXPECT_TRUE(Entry(C)->IsComplete());
  EXPECT_EQ(Entry(C)->goalText->GetText(), "0");
  EXPECT_FALSE(Entry(B)->IsComplete());
  // A and C are done but B still has three to go, and one open entry is enough to hold the
  // completion back.
  EXPECT_EQ(completions->Count(), 0u);
}

TEST_F(GoalPanelTest, ACountOfFourNeedsTwoMerges) {
  LoadLevel({A, A, A, A, B, B, B});
  Merge(A);
  EXPECT_FALSE(Entry(A)->IsComplete());
  EXPECT_EQ(Entry(A)->goalText->GetText(), "1");
  // Takes three off a remaining count of one; the count stops at 0 and does not go to -2.
  Merge(A);
  EXPECT_TRUE(Entry(A)->IsComplete());
  EXPECT_EQ(Entry(A)->TargetCount(), 0);
}

TEST_F(GoalPanelTest, TheLastEntryCompletingSendsMatchStateCompleteAtOnceAndEveryFurtherGoalMergeAgain) {
  LoadLevel({A, A, A, B, B, B});
  Merge(A);
  EXPECT_EQ(completions->Count(), 0u);
  // Read before the merge and compared with the frame stored in the log: equal numbers mean that
  // the event did not wait for a later frame.
  const int64_t frame = Time::FrameCount();
  Merge(B);
  ASSERT_EQ(completions->Count(), 1u);
  EXPECT_EQ(completions->frames[0], frame) << "sent from inside the merge's dispatch";
  EXPECT_TRUE(Entry(B)->GetGameObject()->ActiveSelf()) << "before the shrink ends";
  // Long enough for both entries to shrink and hide. The merge of A that follows still finds its
  // finished entry and sends the completion again.
  Seconds(1.5);
  Merge(A);
  EXPECT_EQ(completions->Count(), 2u);
  Merge(D);
  EXPECT_EQ(completions->Count(), 2u) << "a type without an entry changes nothing";
}

// With no entries, "all entries complete" would be true of an empty row; a merge must not end such
// a level.
TEST_F(GoalPanelTest, ALevelWithoutGoalObjectsBuildsNoEntriesAndNeverCompletes) {
  MatchObjectSpawner* spawner = MakeLevelContent();
  MakeGoalObject("plain", A, false)->GetTransform()->SetParent(spawner->GetTransform(), false);
  spawner->GetGameObject()->SetActive(true);
  Frames(3);
  EXPECT_TRUE(panel->GoalUIs().empty());
  Merge(A);  // a merge of an object that is no goal still finds no entry
  EXPECT_EQ(completions->Count(), 0u);
}

TEST_F(GoalPanelTest, ANewAnnouncementReplacesTheEntriesOfThePreviousOne) {
  LoadLevel({A, A, A, B, B, B});
  // Held as a Ref, which tests false once its object is destroyed; a plain pointer would dangle
  // after the second load.
  Ref<GoalUI> oldA = Entry(A);
  LoadLevel({C, C, C});
  EXPECT_FALSE(oldA) << "destroyed";
  EXPECT_THAT(Row(), ElementsAre(Pair(C, "3")));
  Merge(A);
  EXPECT_EQ(completions->Count(), 0u);
  // C alone completes the level: the unfinished A and B entries of the first level no longer
  // count.
  Merge(C);
  EXPECT_EQ(completions->Count(), 1u);
}

TEST_F(GoalPanelTest, TheRowGlidesInOverTheBackdropPausesAndGlidesToRest) {
  RectTransform* rect = panel->parentRect.Get();
  Image* backdrop = panel->transparentBG.Get();
  // Moves the row off its start, so the check for (0, 400) proves that the panel placed it there,
  // and without waiting for a frame.
  rect->SetAnchoredPosition({50, 50});
  MatchObjectSpawner* spawner = MakeLevelContent();
  MakeGoalObject("a", A)->GetTransform()->SetParent(spawner->GetTransform(), false);
  spawner->GetGameObject()->SetActive(true);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 400));
  EXPECT_EQ(backdrop->GetColor(), Color(0, 0, 0, 0));
  // The fixture's first glide lasts 0.4 s, so by 0.5 s the row has come from y 400 to 0 and the
  // backdrop has reached its 0.6 alpha.
  Seconds(0.5);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 0.01f);
  EXPECT_NEAR(backdrop->GetColor().a, 0.6f, 0.01f);
  // 1.3 s in all. The hold ends at about 0.4 + 1.0 = 1.4 s, so the row has not moved on yet.
  Seconds(0.8);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 0.01f) << "held for the delay";
  // 1.8 s in all, past the second glide's end at about 1.4 + 0.2 = 1.6 s.
  Seconds(0.5);
  EXPECT_NEAR(rect->AnchoredPosition().y, 300.0f, 0.01f);
  EXPECT_NEAR(backdrop->GetColor().a, 0.0f, 0.01f);
}

// ---- the spawner ----------------------------------------------------------------

class SpawnerTest : public GoalsTest {
 protected:
  SpawnerTest() { loaded = GameObject::Create("Loaded")->AddComponent<EventLog<MatchObjectsLoadedEvent>>(); }
  static std::vector<std::string> Names(const std::vector<Ref<MatchObject>>& objects) {
    std::vector<std::string> names;
    // Follows each reference without a check, so the listed objects must still be alive.
    for (const auto& object : objects) names.push_back(object->Name());
    return names;
  }
  EventLog<MatchObjectsLoadedEvent>* loaded = nullptr;
};

TEST_F(SpawnerTest, AnnouncesTheActiveObjectsInHierarchyOrderAndTheGoalsAmongThem) {
  MatchObjectSpawner* spawner = MakeLevelContent();
  Transform* root = spawner->GetTransform();
  MatchObject* first = MakeGoalObject("first", A);
  first->GetTransform()->SetParent(root, false);
  MakeGoalObject("nested", B)->GetTransform()->SetParent(first->GetTransform(), false);
  // A goal object like the others, so being inactive is the one reason for its absence from both
  // lists.
  MatchObject* inactive = MakeGoalObject("inactive", A);
  inactive->GetTransform()->SetParent(root, false);
  inactive->GetGameObject()->SetActive(false);
  MakeGoalObject("plain", C, false)->GetTransform()->SetParent(root, false);
  MakeGoalObject("last", A)->GetTransform()->SetParent(root, false);

  spawner->GetGameObject()->SetActive(true);
  ASSERT_EQ(loaded->Count(), 1u);
  // A parent comes before its children, and they come before its next sibling: "nested" stands
  // ahead of "plain".
  EXPECT_THAT(Names(spawner->AllMatchObjects()), ElementsAre("first", "nested", "plain", "last"));
  EXPECT_THAT(Names(spawner->GoalMatchObjects()), ElementsAre("first", "nested", "last"));

  // Each enabling announces afresh.
  spawner->GetGameObject()->SetActive(false);
  // Switching off the parent takes "nested" out as well, although that object's own flag is still
  // on.
  first->GetGameObject()->SetActive(false);
  spawner->GetGameObject()->SetActive(true);
  EXPECT_EQ(loaded->Count(), 2u);
  EXPECT_THAT(Names(spawner->AllMatchObjects()), ElementsAre("plain", "last"));
}

TEST_F(SpawnerTest, WithoutACurrentLevelNothingIsAnnounced) {
  // Declared ahead of the lines that log, so that it is in place when the error about the level
  // list arrives.
  ExpectedErrors errors;
  levels->allLeves = nullptr;
  UseLevel(kLevelPosition);  // logged: no list
  ASSERT_EQ(levels->CurrentLevel(), nullptr);
  MatchObjectSpawner* spawner = MakeLevelContent();
  MakeGoalObject("first", A)->GetTransform()->SetParent(spawner->GetTransform(), false);
  spawner->GetGameObject()->SetActive(true);
  EXPECT_EQ(loaded->Count(), 0u);
  EXPECT_TRUE(spawner->AllMatchObjects().empty());
}

}  // namespace
}  // namespace korvo::game::testing
