// Picking through real touches: the handler highlights what is under the
// finger and picks it at a quick release; bodies only, and never while
// paused or after the game ended.
#include "game/match/match_input_handler.h"

#include <gtest/gtest.h>

#include "game/match/picking_ray.h"
#include "tests/game/match/match_fixture.h"
#include "tests/support/counting_allocator.h"

namespace korvo::game::testing {
namespace {

class MatchInputHandlerTest : public MatchTest {
 protected:
  MatchInputHandlerTest() {
    handler = GameObject::Create("Handler")->AddComponent<MatchInputHandler>();
    a = MakeMatchObject("A", 1, {0, 0, 0});
    b = MakeMatchObject("B", 2, {2, 0, 0});
    Frames(1);
  }

  void Down(const MatchObject* over) {
    Touch().InjectDown(0, ScreenPointOf(over->GetTransform()->Position()));
    Frames(1);
  }
  void Up(const MatchObject* over) {
    Touch().InjectUp(0, ScreenPointOf(over->GetTransform()->Position()));
    Frames(1);
  }
  void Tap(const MatchObject* over) {
    Down(over);
    Frames(2);
    Up(over);
  }
  size_t SelectionsOf(const MatchObject* matchObject) const {
    return static_cast<size_t>(std::count(journal->selected.begin(), journal->selected.end(), matchObject));
  }

  MatchInputHandler* handler = nullptr;
  MatchObject* a = nullptr;
  MatchObject* b = nullptr;
};

TEST_F(MatchInputHandlerTest, AQuickReleasePicksOnceAndASlowOneOnlyHighlights) {
  // Frames after the down: the up arrives that many frames (0.02 s each) later.
  const struct {
    const char* name;
    int heldFrames;
    size_t selections;
  } presses[] = {{"0.1 s", 5, 1}, {"0.3 s", 15, 0}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    journal->selected.clear();
    Down(a);
    EXPECT_TRUE(OutlineOn(a));
    EXPECT_TRUE(handler->InputIsActive());
    Frames(std::min(press.heldFrames, 8) - 1);  // 0.16 s in: still highlighted
    EXPECT_TRUE(OutlineOn(a));
    if (press.heldFrames > 12) {
      Frames(4);  // 0.24 s: the press is too long to pick, the highlight goes
      EXPECT_FALSE(OutlineOn(a));
      Frames(press.heldFrames - 12);
    }
    Up(a);
    EXPECT_EQ(journal->selected.size(), press.selections);
    EXPECT_EQ(SelectionsOf(a), press.selections);
    EXPECT_FALSE(OutlineOn(a));
    EXPECT_FALSE(handler->InputIsActive());
    EXPECT_EQ(handler->CurrentHandable(), nullptr);
  }
}

// On a slow device the frame after a quick tap may come late: the press is
// judged by the least it can have lasted, not by the frames' gap.
TEST_F(MatchInputHandlerTest, AQuickTapAcrossASlowFramePicks) {
  Down(a);
  Touch().InjectUp(0, ScreenPointOf(a->GetTransform()->Position()));
  game->world.SetFixedFrameTime(0.35);  // a frame more than the press threshold long
  Frames(1);
  game->world.SetFixedFrameTime(kFrame);
  EXPECT_EQ(SelectionsOf(a), 1u);
}

TEST_F(MatchInputHandlerTest, SlidingToAnotherObjectPicksTheOneUnderTheFingerAtRelease) {
  Down(a);
  EXPECT_TRUE(OutlineOn(a));
  Touch().InjectMove(0, ScreenPointOf(b->GetTransform()->Position()));
  Frames(1);
  EXPECT_FALSE(OutlineOn(a));
  EXPECT_TRUE(OutlineOn(b));
  Up(b);
  EXPECT_EQ(journal->selected.size(), 1u);
  EXPECT_EQ(SelectionsOf(b), 1u);
  EXPECT_FALSE(OutlineOn(b));
}

TEST_F(MatchInputHandlerTest, TurningTheViewDuringAPressCancelsThePick) {
  const struct {
    float degrees;
    size_t selections;
  } turns[] = {{3.0f, 1}, {8.0f, 0}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.degrees);
    journal->selected.clear();
    handler->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    Down(a);
    handler->GetTransform()->SetLocalEulerAngles({0, turn.degrees, 0});
    Frames(1);
    Up(a);
    EXPECT_EQ(SelectionsOf(a), turn.selections);
    EXPECT_FALSE(OutlineOn(a));
  }
}

// A finger is wider than the point it reports: a tap that misses every body
// but lands within the touch radius of one picks it; farther out, nothing.
TEST_F(MatchInputHandlerTest, ATapJustBesideAnObjectPicksItWithinTheTouchRadius) {
  const glm::vec2 centre = ScreenPointOf(a->GetTransform()->Position());
  float edge = 0.0f;  // pixels left of the centre where the object's own ray stops meeting it
  while (CastPickingRay(*camera, centre - glm::vec2(edge + 1.0f, 0.0f))) edge += 1.0f;
  const float radius = TouchRadius();
  ASSERT_NEAR(radius, 14.0f, 0.01f) << "on the 540x960 test screen";
  const struct {
    float beyondEdge;
    size_t selections;
  } taps[] = {{0.5f * radius, 1}, {radius - 1.0f, 1}, {radius + 2.0f, 0}};
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.beyondEdge);
    journal->selected.clear();
    const glm::vec2 point = centre - glm::vec2(edge + tap.beyondEdge, 0.0f);
    ASSERT_FALSE(CastPickingRay(*camera, point)) << "the tap's own ray meets nothing";
    Touch().InjectDown(0, point);
    Frames(3);
    Touch().InjectUp(0, point);
    Frames(1);
    EXPECT_EQ(SelectionsOf(a), tap.selections);
  }
}

TEST_F(MatchInputHandlerTest, AColliderWithoutABodyInFrontHidesTheObjectBehindIt) {
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger volume" : "bare collider");
    journal->selected.clear();
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 0, -3});
    wall->AddComponent<BoxCollider>()->SetTrigger(trigger);
    Frames(1);
    Tap(a);
    EXPECT_TRUE(journal->selected.empty());
    EXPECT_FALSE(OutlineOn(a));

    wall->GetTransform()->SetPosition({0, 5, -3});  // out of the way: the same tap picks
    Physics::SyncTransforms();
    Tap(a);
    EXPECT_EQ(SelectionsOf(a), 1u);
    GameObject::DestroyImmediate(wall);
    a->GetTransform()->SetPosition({0, 0, 0});
    Frames(1);
  }
}

TEST_F(MatchInputHandlerTest, ObjectsThatLeftTheHeapIgnorePicks) {
  MakeTray();
  a->PointerUpAction();  // picked: flies to the tray
  Frames(3);
  a->PointerHoverEnterAction();
  a->PointerUpAction();
  EXPECT_FALSE(OutlineOn(a));
  EXPECT_EQ(journal->selected.size(), 1u) << "a flying object sends nothing";

  Land();
  ASSERT_TRUE(a->OnSlot());
  // Even with its collider back on, a rayed and released tray object stays put.
  a->GetComponent<BoxCollider>()->SetEnabled(true);
  Frames(1);
  Tap(a);
  EXPECT_FALSE(OutlineOn(a));
  EXPECT_EQ(journal->selected.size(), 1u);
  EXPECT_EQ(TrayNames(), std::vector<std::string>{"A"});
}

TEST_F(MatchInputHandlerTest, TheSettingsPopUpCancelsThePressAndPausesInputUntilItCloses) {
  Down(a);
  SettingsPopupEnabledEvent::Create();
  EXPECT_TRUE(handler->Pause());
  EXPECT_FALSE(handler->InputIsActive());
  Up(a);
  EXPECT_TRUE(journal->selected.empty());

  Tap(b);  // while paused
  EXPECT_TRUE(journal->selected.empty());
  EXPECT_FALSE(OutlineOn(b));

  SettingsPopupDisabledEvent::Create();
  Tap(b);
  EXPECT_EQ(SelectionsOf(b), 1u);
}

TEST_F(MatchInputHandlerTest, AfterTheGameEndsTapsSelectNothing) {
  enum class End { Won, Failed, GoalsMet };
  const struct {
    const char* name;
    End end;
  } cases[] = {{"won", End::Won}, {"failed", End::Failed}, {"goals met, win still to come", End::GoalsMet}};
  for (const auto& end : cases) {
    SCOPED_TRACE(end.name);
    MatchInputHandler* fresh = GameObject::Create("Handler")->AddComponent<MatchInputHandler>();
    handler->GetGameObject()->SetActive(false);
    handler = fresh;
    LevelLoadedEvent::Create(nullptr).Send();  // back to ready, so the end is announced again
    journal->selected.clear();
    Down(a);  // a press under way when the level ends picks nothing either
    switch (end.end) {
      case End::Won:
        gameState->WinGame(GameEndData(GameEndType::Won, std::nullopt));
        break;
      case End::Failed:
        gameState->FailGame(GameEndData(GameEndType::Failed, "OUT OF TIME!"));
        break;
      case End::GoalsMet:
        MatchStateCompleteEvent::Create().Send();
        break;
    }
    EXPECT_TRUE(handler->GameOver());
    Up(a);
    Tap(a);
    Seconds(1.0);
    Tap(b);
    EXPECT_TRUE(journal->selected.empty());
    EXPECT_FALSE(OutlineOn(a));
  }
}

TEST_F(MatchInputHandlerTest, TheHoverCheckOfAHeldFingerAllocatesNothing) {
  Down(a);
  ASSERT_TRUE(OutlineOn(a));
  Frames(1);
  korvo::testing::AllocationScope scope;
  for (int i = 0; i < 5; ++i) handler->OnEveryFrame();
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_TRUE(OutlineOn(a));
}

}  // namespace
}  // namespace korvo::game::testing
