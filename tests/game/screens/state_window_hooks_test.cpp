// The game states show and hide their screens through WindowHooksFor.
#include "game/screens/state_window_hooks.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/flow/game_state_system.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;

// Runs a GameStateSystem with real states on top of the screens fixture, so that windows are
// opened and closed by state changes and not by direct calls from the test.
class StateWindowHooksTest : public ScreensTest {
 protected:
  // Four of the six states get hooks for their screen. The ready and paused states get none, so
  // entering ready only removes the screen of the state before it.
  void StartStates() {
    auto initial = std::make_shared<GameInitialState>();
    auto playing = std::make_shared<GamePlayingState>();
    auto won = std::make_shared<GameWonState>();
    auto failed = std::make_shared<GameFailedState>();
    initial->window = WindowHooksFor<MainMenuWindow>();
    playing->window = WindowHooksFor<GamePlayWindow>();
    won->window = WindowHooksFor<GameWonWindow>();
    failed->window = WindowHooksFor<GameFailedWindow>();
    GameObject* object = GameObject::Create("GameStateSystem");
    // The object stays inactive while the component is added and its list is filled. Activating it
    // last lets the state system start with all its states in place.
    object->SetActive(false);
    states = object->AddComponent<GameStateSystem>();
    states->gameStates = {initial, std::make_shared<GameReadyState>(), playing, won,
                          failed,  std::make_shared<GamePausedState>()};
    object->SetActive(true);
  }
  // The tests use this event to bring the machine to the ready state, from the initial state as
  // well as after a win or a failure. StartGame is called only after it.
  static void LoadLevel() { LevelLoadedEvent::Create(nullptr).Send(); }
  // Get does not create a window, so a screen that was never shown counts as not active.
  template <class T>
  bool Active() {
    T* window = Windows().Get<T>();
    return window && window->GetGameObject()->ActiveSelf();
  }
  // A window still on its way in counts as visible, because the tests look only a few frames after
  // a state change, before the longer appearances have completed.
  template <class T>
  bool Visible() {
    T* window = Windows().Get<T>();
    return window && window->GetGameObject()->ActiveSelf() && (window->IsVisible() || window->IsAppearing());
  }

  GameStateSystem* states = nullptr;
};

TEST_F(StateWindowHooksTest, EachStateShowsItsScreenAndHidesItWithDeactivation) {
  StartStates();
  Frames(2);
  EXPECT_TRUE(Visible<MainMenuWindow>()) << "the initial state shows the main menu";

  LoadLevel();
  Frames(3);
  EXPECT_FALSE(Active<MainMenuWindow>()) << "ready hides the menu";
  states->StartGame();
  Frames(3);
  EXPECT_TRUE(Visible<GamePlayWindow>());
  GamePlayWindow* play = Windows().Get<GamePlayWindow>();

  states->WinGame(GameEndData(GameEndType::Won, std::nullopt));
  Frames(3);
  EXPECT_FALSE(Active<GamePlayWindow>());
  EXPECT_TRUE(Visible<GameWonWindow>());

  LoadLevel();
  Frames(3);
  EXPECT_FALSE(Active<GameWonWindow>());
  states->StartGame();
  Frames(3);
  EXPECT_EQ(Windows().Get<GamePlayWindow>(), play) << "a later state reuses the same copy";
  EXPECT_TRUE(Visible<GamePlayWindow>());

  states->FailGame(GameEndData(GameEndType::Failed, std::string("OUT OF TIME!")));
  Frames(3);
  EXPECT_FALSE(Active<GamePlayWindow>());
  // The pointer is null and not merely inactive: the window is not even created until the delay is
  // over. Three frames are 0.3 s, short of the half second; the four that follow make 0.7 s.
  EXPECT_EQ(Windows().Get<GameFailedWindow>(), nullptr) << "the failed screen waits half a second";
  Frames(4);
  ASSERT_TRUE(Visible<GameFailedWindow>());
  Frames(3);
  EXPECT_TRUE(Windows().Get<GameFailedWindow>()->outOfTimeImage->ActiveSelf());
  EXPECT_FALSE(Windows().Get<GameFailedWindow>()->outOfSpaceImage->ActiveSelf());

  LoadLevel();
  Frames(3);
  EXPECT_FALSE(Active<GameFailedWindow>());
  // Windows stay registered when inactive, so this loop covers the screens shown so far. Each
  // ActiveSelf adds 0 or 1. The cast result is used unchecked, which relies on every registered
  // window being a BaseWindow.
  int active = 0;
  for (IWindow* window : Windows().Windows())
    active += dynamic_cast<BaseWindow*>(window)->GetGameObject()->ActiveSelf();
  EXPECT_EQ(active, 0) << "in the ready state no screen is active";
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(StateWindowHooksTest, ScreenWithoutTemplateIsNotShownAndTheErrorIsLogged) {
  ExpectedErrors errors;
  // The list is emptied before the states start, because the initial state asks for the main menu
  // as soon as it is entered.
  Windows().windowPrefabs.clear();
  StartStates();
  Frames(2);
  EXPECT_EQ(Windows().Get<MainMenuWindow>(), nullptr);
  EXPECT_TRUE(log.Contains(
      LogType::Error,
      "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!"));
  LoadLevel();  // hiding a screen that never existed does nothing
  Frames(2);
}

}  // namespace
}  // namespace korvo::game::testing
