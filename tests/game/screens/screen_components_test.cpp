// The level label, the play button and the restart button.
#include <gtest/gtest.h>

#include "engine/world/game_object.h"
#include "game/screens/level_panel.h"
#include "game/screens/play_button.h"
#include "game/screens/restart_button.h"
#include "tests/game/screens/screens_fixture.h"

namespace korvo::game::testing {
namespace {

using ScreenComponentsTest = ScreensTest;

TEST_F(ScreenComponentsTest, LevelPanelWritesTheHighestLevelAndTheNextWhileEnabled) {
  GamePlayWindow* play = Shown<GamePlayWindow>();
  ASSERT_NE(play, nullptr);
  Frames(1);
  auto* panel = play->GetGameObject()->GetComponentInChildren<LevelPanel>();
  ASSERT_NE(panel, nullptr);
  // Four wins raise the highest level from 1 to 5. The event sent afterwards carries no level, so
  // the panel has to take its number from the level system: 5 for the label and 5 + 1 = 6 for the
  // next one.
  for (int i = 0; i < 4; ++i) Win();
  ASSERT_EQ(system->HighestLevelNumber(), 5);
  LevelLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(panel->levelText->GetText(), "LEVEL 5");
  EXPECT_EQ(panel->levelNextText->GetText(), "6");

  panel->SetEnabled(false);
  // The highest level becomes 6 while the panel is disabled, and the event passes it by. Enabling
  // therefore has to read the level system again, as no further event is sent before the text is
  // checked.
  Win();
  LevelLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(panel->levelText->GetText(), "LEVEL 5") << "not listening while disabled";
  panel->SetEnabled(true);
  EXPECT_EQ(panel->levelText->GetText(), "LEVEL 6") << "shown again, it catches up with the load it missed";
  EXPECT_EQ(panel->levelNextText->GetText(), "7");
  // The catch-up on enabling does not prove that the panel listens again, so one more win and
  // event check that its handler was registered anew.
  Win();
  LevelLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(panel->levelText->GetText(), "LEVEL 7");

  panel->levelNextText = nullptr;
  LevelLoadedEvent::Create(nullptr).Send();  // a missing label is skipped
}

TEST_F(ScreenComponentsTest, TheNextLevelNumberStandsApartUnderItsOwnCaption) {
  GamePlayWindow* play = Shown<GamePlayWindow>();
  ASSERT_NE(play, nullptr);
  auto* panel = play->GetGameObject()->GetComponentInChildren<LevelPanel>();
  ASSERT_NE(panel, nullptr);
  Transform* chip = panel->levelNextText->GetTransform()->Parent();
  ASSERT_NE(chip, panel->levelText->GetTransform()->Parent()) << "not on the label's row";
  std::vector<std::string> captions;
  // The argument true includes inactive children, so a hidden extra text would be found too. The
  // number itself also lies under this parent and is left out, which must leave exactly one
  // caption.
  for (Text* text : chip->GetGameObject()->GetComponentsInChildren<Text>(true))
    if (text != panel->levelNextText.Get()) captions.push_back(text->GetText());
  EXPECT_EQ(captions, std::vector<std::string>{"NEXT"});
}

TEST_F(ScreenComponentsTest, PlayButtonLoadsOncePerEnabling) {
  MainMenuWindow* menu = Shown<MainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  Frames(2);
  auto* play = menu->GetGameObject()->GetComponentInChildren<PlayButton>();
  ASSERT_NE(play, nullptr);
  Button* button = play->GetGameObject()->GetComponent<Button>();
  button->Press();
  button->Press();
  EXPECT_EQ(Loads(), 1u) << "two quick presses load the level once";
  // The first press clears this flag, and that is what stops the second one. Enabling the object
  // sets it again, so switching it off and on below allows one more load without any frame in
  // between.
  EXPECT_FALSE(play->canEnter);
  play->GetGameObject()->SetActive(false);
  play->GetGameObject()->SetActive(true);
  EXPECT_TRUE(play->canEnter);
  button->Press();
  EXPECT_EQ(Loads(), 2u);
}

TEST_F(ScreenComponentsTest, RestartButtonLoadsOncePerShowingAndShowHideSwitchItsObject) {
  GamePlayWindow* screen = Shown<GamePlayWindow>();
  ASSERT_NE(screen, nullptr);
  Frames(2);
  auto* restart = screen->GetGameObject()->GetComponentInChildren<RestartButton>();
  ASSERT_NE(restart, nullptr);
  Button* button = restart->GetGameObject()->GetComponent<Button>();
  button->Press();
  button->Press();
  EXPECT_EQ(Loads(), 1u);
  restart->Hide();
  EXPECT_FALSE(restart->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(restart->canRestart);
  // Calling the handler directly bypasses the button on the inactive object, so this checks that
  // the cleared canRestart flag alone prevents the load.
  restart->_RestartLevel();
  EXPECT_EQ(Loads(), 1u) << "a hidden button does not restart";
  restart->Show();
  EXPECT_TRUE(restart->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(restart->canRestart);
  button->Press();
  EXPECT_EQ(Loads(), 2u);
}

}  // namespace
}  // namespace korvo::game::testing
