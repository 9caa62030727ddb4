// The combo value, its five-second window and the panel that shows both.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/match/combo_panel.h"
#include "game/match/combo_system.h"
#include "tests/game/match/match_fixture.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;

// Merges are simulated by calling the combo system directly, and the outcome is read in three
// places: the system's value, the panel's label and bar, and the journal of announced values. The
// fixture builds the panel's objects by hand and enables the panel last. The tests move time on
// with Frames and Seconds, so a check straight after a call shows that the change needed no frame.
class ComboTest : public MatchTest {
 protected:
  ComboTest() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject* panelObject = GameObject::Create("ComboPanel");
    // Kept inactive until the text and the image are assigned, so the panel is enabled with its
    // references in place.
    panelObject->SetActive(false);
    panelObject->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
    GameObject* label = GameObject::Create("Multiplier");
    label->AddComponent<RectTransform>()->SetParent(panelObject->GetTransform(), false);
    GameObject* bar = GameObject::Create("Fill");
    bar->AddComponent<RectTransform>()->SetParent(panelObject->GetTransform(), false);
    panel = panelObject->AddComponent<ComboPanel>();
    text = label->AddComponent<Text>();
    fill = bar->AddComponent<Image>();
    fill->SetType(ImageType::Filled);
    // A start level away from both ends: a later reading of 1.0 shows that the panel wrote the
    // bar.
    fill->SetFillAmount(0.3f);
    panel->multiplierText = text;
    panel->fillImage = fill;
    panelObject->SetActive(true);
    combo = Korvo::GetSystem<ComboSystem>();
    // Drops what was recorded during the setup, so the lists compared below hold a test's own
    // changes.
    journal->comboChanges.clear();
  }

  std::string Label() const { return text->GetText(); }

  ComboPanel* panel = nullptr;
  Text* text = nullptr;
  Image* fill = nullptr;
  ComboSystem* combo = nullptr;
};

TEST_F(ComboTest, AMergeOpensAFiveSecondWindowThatLapsesBackToOne) {
  EXPECT_EQ(fill->FillAmount(), 1.0f) << "full while no window runs";
  combo->IncreseCombo();
  EXPECT_EQ(combo->CurrentCombo(), 2);
  EXPECT_EQ(Label(), "x2");
  Frames(1);
  EXPECT_LT(fill->FillAmount(), 0.01f) << "empty as the window begins";
  Seconds(2.5);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(Label(), "x2");
  // Just under 5 s have passed after this: 2.5 + 2.46 = 4.96, plus one frame. The next 0.06 s
  // cross the end.
  Seconds(2.46);
  EXPECT_EQ(combo->CurrentCombo(), 2);
  Seconds(0.06);
  EXPECT_EQ(combo->CurrentCombo(), 1);
  EXPECT_EQ(Label(), "x1");
  EXPECT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_THAT(journal->comboChanges, ElementsAre(2, 1));
}

TEST_F(ComboTest, AMergeInsideTheWindowRaisesTheValueAndRestartsTheWindow) {
  combo->IncreseCombo();
  Seconds(3.0);
  combo->IncreseCombo();
  EXPECT_EQ(Label(), "x3");
  Seconds(4.9);  // 7.9 s after the first merge: the restarted window still runs
  EXPECT_EQ(combo->CurrentCombo(), 3);
  // Now 5.1 s after the second merge. The value falls from 3 straight to 1, not step by step, as
  // the journal shows.
  Seconds(0.2);
  EXPECT_EQ(combo->CurrentCombo(), 1);
  EXPECT_THAT(journal->comboChanges, ElementsAre(2, 3, 1));
}

TEST_F(ComboTest, ALevelLoadResetsAtOnceAndTheKilledWindowNeverResetsLater) {
  combo->IncreseCombo();
  combo->IncreseCombo();
  Seconds(1.0);
  LevelLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(combo->CurrentCombo(), 1);
  EXPECT_EQ(Label(), "x1");
  EXPECT_EQ(fill->FillAmount(), 1.0f);
  // Runs to 7 s after the merges, past the end of the old window; a timer left alive would add a
  // second 1 to the journal.
  Seconds(6.0);
  EXPECT_THAT(journal->comboChanges, ElementsAre(2, 3, 1)) << "no late reset";
  EXPECT_EQ(fill->FillAmount(), 1.0f);
}

TEST_F(ComboTest, ResetAtOneStillAnnouncesTheValue) {
  combo->ResetCombo();
  combo->ResetCombo();
  EXPECT_THAT(journal->comboChanges, ElementsAre(1, 1));
  EXPECT_EQ(Label(), "x1");
}

TEST_F(ComboTest, ADisabledPanelNoLongerFollowsTheCombo) {
  panel->GetGameObject()->SetActive(false);
  combo->IncreseCombo();
  Frames(10);
  EXPECT_NE(Label(), "x2");
  EXPECT_EQ(fill->FillAmount(), 1.0f);
  // Disabling must also take the panel's handler off the duration event, not merely leave the bar
  // alone.
  EXPECT_EQ(combo->OnComboDurationChange.Size(), 0u);
}

TEST_F(ComboTest, ANewWindowDrainsTheTrailFromWhereTheBarStood) {
  GameObject* trailObject = GameObject::Create("Trail");
  trailObject->AddComponent<RectTransform>()->SetParent(panel->GetTransform(), false);
  Image* trail = trailObject->AddComponent<Image>();
  trail->SetType(ImageType::Filled);
  trail->SetFillAmount(1.0f);
  panel->trailImage = trail;

  combo->IncreseCombo();  // the full bar empties
  Frames(1);
  EXPECT_LT(fill->FillAmount(), 0.01f);
  EXPECT_GT(trail->FillAmount(), 0.7f) << "the trail starts where the bar stood";
  Seconds(0.5);
  EXPECT_LT(trail->FillAmount(), 0.01f) << "and drains to where the window began";
  // The window running out raises the bar steadily: no drain, the trail stays under the bar.
  Seconds(1.0);
  EXPECT_LT(trail->FillAmount(), 0.01f);
  const float midWindow = fill->FillAmount();
  // About 1.5 s of 5 have run, so the bar stands near 0.3. With a level close to zero, the 0.05
  // tolerance below could not tell a trail at the bar's height from an empty one.
  ASSERT_GT(midWindow, 0.2f);
  combo->IncreseCombo();  // a quick second merge restarts the window part-way
  Frames(1);
  EXPECT_NEAR(trail->FillAmount(), midWindow, 0.05f) << "from the bar's level at the merge";
  Seconds(0.5);
  EXPECT_LT(trail->FillAmount(), 0.01f) << "down to the restarted window, under the rising bar";
  EXPECT_GT(fill->FillAmount(), 0.05f);
}

}  // namespace
}  // namespace korvo::game::testing
