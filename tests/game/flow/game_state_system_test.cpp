// The game state machine: transitions, delays, counters and the history.
#include "game/flow/game_state_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/touch_input.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/events/events.h"
#include "game/device/input_system.h"
#include "game/flow/game_state_system.h"
#include "tests/support/app_settings.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {
using korvo::testing::ExpectedErrors;

using ::testing::ElementsAre;

/// Writes the state machine's events (and window hooks) into one list.
class Journal : public Component {
 public:
  // Events and window hooks share this list, so a test can check their order against each other.
  std::vector<std::string> entries;
  void OnEnabled() override {
    EventManager::RegisterHandler<GameInitialEvent>(this, &Journal::OnInitial);
    EventManager::RegisterHandler<GameReadyEvent>(this, &Journal::OnReady);
    EventManager::RegisterHandler<GamePlayingEvent>(this, &Journal::OnPlaying);
    EventManager::RegisterHandler<GamePlayingEndEvent>(this, &Journal::OnPlayingEnd);
    EventManager::RegisterHandler<GameWonEvent>(this, &Journal::OnWon);
    EventManager::RegisterHandler<GameFailedEvent>(this, &Journal::OnFailed);
  }
  void OnInitial(const GameInitialEvent&) { entries.push_back("Initial"); }
  void OnReady(const GameReadyEvent&) { entries.push_back("Ready"); }
  void OnPlaying(const GamePlayingEvent&) { entries.push_back("Playing"); }
  void OnPlayingEnd(const GamePlayingEndEvent&) { entries.push_back("PlayingEnd"); }
  void OnWon(const GameWonEvent&) { entries.push_back("Won"); }
  void OnFailed(const GameFailedEvent&) { entries.push_back("Failed"); }
};

class GameStateSystemTest : public ::testing::Test {
 protected:
  GameStateSystemTest() {
    // The folder has a fixed name, so data left by an earlier run is removed before the world
    // could read it.
    std::filesystem::remove_all(dataDir);
    world.App().SetPersistentDataPath(dataDir.string());
    // Every frame counts as 0.1 s, although Frames() passes 0; a delay of 1.0 s therefore takes
    // about ten frames.
    world.SetFixedFrameTime(0.1);
    korvo::testing::PlaceAppSystem();
    // Created before the state machine, so its handlers are already registered when Start() enters
    // the first state.
    journal = GameObject::Create("Journal")->AddComponent<Journal>();
    initial = std::make_shared<GameInitialState>();
    ready = std::make_shared<GameReadyState>();
    playing = std::make_shared<GamePlayingState>();
    won = std::make_shared<GameWonState>();
    failed = std::make_shared<GameFailedState>();
    // Makes a hook that writes the given text to the journal. Each window below gets a pair of
    // them, the first for showing and the second for hiding; the ready state gets none and appears
    // only through its event.
    auto note = [this](const char* text) { return [this, text] { journal->entries.push_back(text); }; };
    initial->window = {note("show menu"), note("hide menu")};
    playing->window = {note("show play"), note("hide play")};
    won->window = {note("show won"), note("hide won")};
    failed->window = {note("show failed"), note("hide failed")};
  }
  ~GameStateSystemTest() override { std::filesystem::remove_all(dataDir); }

  /// The system with the given states (all six unless told), initialised.
  GameStateSystem* Start(bool withPaused = true, std::vector<std::string> history = {}, bool resume = false) {
    GameObject* object = GameObject::Create("GameStateSystem");
    // Kept inactive while the states, the resume flag and the history are filled in, so the
    // component wakes with all of them in place. Added to an active object, it would start with an
    // empty state list.
    object->SetActive(false);
    system = object->AddComponent<GameStateSystem>();
    system->gameStates = {initial, ready, playing, won, failed};
    if (withPaused) system->gameStates.push_back(std::make_shared<GamePausedState>());
    system->useHistoryForInitialState = resume;
    if (!history.empty()) system->SetGameStateHistory(std::move(history));
    object->SetActive(true);
    return system;
  }
  // The machine reacts to the event alone, so no level data is needed to bring it to the ready
  // state.
  void LoadLevel() { LevelLoadedEvent::Create(nullptr).Send(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }

  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "korvo_game_state_test";
  World world;
  Journal* journal = nullptr;
  GameStateSystem* system = nullptr;
  std::shared_ptr<GameInitialState> initial;
  std::shared_ptr<GameReadyState> ready;
  std::shared_ptr<GamePlayingState> playing;
  std::shared_ptr<GameWonState> won;
  std::shared_ptr<GameFailedState> failed;
};

TEST_F(GameStateSystemTest, OneLevelRunsFromMenuToWin) {
  Start();
  LoadLevel();
  system->StartGame();
  system->WinGame(GameEndData(GameEndType::Won, std::nullopt));
  // Leaving a state sends its end event before hiding its window (PlayingEnd, hide play), and
  // entering one sends its event before showing the window (Won, show won).
  EXPECT_THAT(journal->entries, ElementsAre("Initial", "show menu", "hide menu", "Ready", "Playing",
                                            "show play", "PlayingEnd", "hide play", "Won", "show won"));
  EXPECT_TRUE(system->IsGameWon());
  EXPECT_EQ(system->GamesStarted(), 1);
  EXPECT_EQ(system->GamesWon(), 1);
  ASSERT_TRUE(system->GameEndData.has_value());
  LoadLevel();
  EXPECT_FALSE(system->GameEndData.has_value()) << "a level load clears how the last game ended";
}

TEST_F(GameStateSystemTest, ReadyIsRestartedByEveryLoadButPlayingIsNot) {
  Start();
  LoadLevel();
  LoadLevel();
  system->StartGame();
  system->StartGame();
  EXPECT_EQ(std::count(journal->entries.begin(), journal->entries.end(), "Ready"), 2);
  EXPECT_EQ(std::count(journal->entries.begin(), journal->entries.end(), "Playing"), 1);
  // The counter goes up with each StartGame() call, even though the second one does not enter the
  // playing state again.
  EXPECT_EQ(system->GamesStarted(), 2);
}

TEST_F(GameStateSystemTest, DelayedTransitionWaitsAndLeavingReadyCancelsQueuedOnes) {
  // The delay belongs to the state being left, so it holds back every transition out of ready.
  ready->delayForNextState = 1.0f;
  Start();
  LoadLevel();
  journal->entries.clear();
  system->StartGame();
  // Five frames are 0.5 s, half of the delay. The six further down bring the total to 1.1 s, just
  // past it.
  Frames(5);
  LoadLevel();  // queued behind the first request
  EXPECT_TRUE(journal->entries.empty());
  Frames(6);
  EXPECT_THAT(journal->entries, ElementsAre("Playing", "show play"));
  // Another full second, enough for the queued load to show itself if it had survived the change
  // to playing.
  Frames(10);
  EXPECT_TRUE(system->IsGamePlaying()) << "leaving the ready state cancelled the queued load request";
}

TEST_F(GameStateSystemTest, FailedWindowShowsAfterHalfARealSecondEvenOverReady) {
  Start();
  LoadLevel();
  system->StartGame();
  world.GetClock().timeScale = 0.0f;  // real time, not game time
  system->FailGame(GameEndData(GameEndType::Failed, std::string("OUT OF SPACE!")));
  // Two frames make 0.2 s, short of the half second; the four after the load make 0.6 s in total.
  // With the time scale at zero, a game-time wait would never end.
  Frames(2);
  LoadLevel();
  EXPECT_EQ(std::count(journal->entries.begin(), journal->entries.end(), "show failed"), 0);
  Frames(4);
  EXPECT_EQ(std::count(journal->entries.begin(), journal->entries.end(), "show failed"), 1);
  // The load after the failure cleared the end data, yet the window that was already due still
  // appeared.
  EXPECT_EQ(system->GameEndData, std::nullopt);
  EXPECT_EQ(system->GamesFailed(), 1);
}

TEST_F(GameStateSystemTest, AMissingStateIsAnAssertAndTheMachineGoesOnWhereTheAssertReturns) {
  Start(/*withPaused=*/false);
  LoadLevel();
  system->StartGame();
  // Empties the journal so that a PlayingEnd entry could only come from the refused pause below.
  journal->entries.clear();
  korvo::testing::ExpectedAsserts
      asserts;  // release's recovery: the request is refused and the machine goes on
  // The target state is looked up before the current one is left. In the other order, a missing
  // state would leave the machine stopped between two states.
  system->PauseGame();
  EXPECT_TRUE(asserts.Contains("There is no state for korvo.game.GamePausedState in the Game State List!"));
  EXPECT_TRUE(journal->entries.empty()) << "the playing state was not stopped";
  EXPECT_TRUE(system->IsGamePlaying());
  system->WinGame(GameEndData(GameEndType::Won, std::nullopt));
  EXPECT_TRUE(system->IsGameWon()) << "later requests still move the machine";
  EXPECT_EQ(system->GamesWon(), 1);
}

TEST_F(GameStateSystemTest, AMissingStateStopsADevelopmentRun) {
  Start(/*withPaused=*/false);
  LoadLevel();
  system->StartGame();
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the world and its GL context live in other threads
  // The threadsafe style runs this test again from its start in a child process, so the set-up
  // above is repeated there and the parent's world survives.
  EXPECT_DEATH(system->PauseGame(), "There is no state for korvo.game.GamePausedState");
}

TEST_F(GameStateSystemTest, SaveKeepsOnlyTheCurrentStateInTheHistory) {
  Start();
  LoadLevel();
  system->StartGame();
  // Initial, Ready and Playing, in the order they were entered. PreSave() cuts this down to the
  // last one.
  EXPECT_EQ(system->GameStateHistory().size(), 3u);
  system->PreSave();
  EXPECT_THAT(system->GameStateHistory(), ElementsAre("korvo.game.GamePlayingState"));

  // This machine never entered a state, so PreSave() has no last entry to keep and must cope with
  // an empty list.
  GameStateSystem empty;
  empty.PreSave();
  EXPECT_TRUE(empty.GameStateHistory().empty());
}

TEST_F(GameStateSystemTest, SavedHistoryResumesTheLastState) {
  // Only the last entry counts: Won is entered with its event and window as usual, and the initial
  // state is not entered on the way.
  Start(true, {"korvo.game.GameInitialState", "korvo.game.GameWonState"}, /*resume=*/true);
  EXPECT_THAT(journal->entries, ElementsAre("Won", "show won"));
  EXPECT_TRUE(system->IsGameWon());
}

}  // namespace
}  // namespace korvo::game

namespace korvo::game {
namespace {

TEST_F(GameStateSystemTest, TheFirstTouchOfALevelStartsTheGame) {
  Start();
  InputSystem* input = Korvo::GetSystem<InputSystem>();
  ASSERT_NE(input, nullptr);
  LoadLevel();
  // Injected after the level load, when the machine is in the ready state; the next frame delivers
  // the touch.
  TouchInput::Current().InjectDown(0, {10, 10});
  Frames(1);
  EXPECT_TRUE(system->IsGamePlaying());
  EXPECT_EQ(system->GamesStarted(), 1);
}

TEST_F(GameStateSystemTest, TheFirstTouchStartsTheRegisteredMachineNotTheFirstOneFound) {
  // A copy that never registered comes first among the scene's objects.
  GameObject* duplicate = GameObject::Create("Duplicate");
  // Inactive at first, so it takes its place among the objects before the real machine without
  // registering. Start() then registers the real one, and waking this copy afterwards fails
  // because the key is taken.
  duplicate->SetActive(false);
  duplicate->AddComponent<GameStateSystem>();
  Start();
  korvo::testing::ExpectedErrors log;
  duplicate->SetActive(true);
  ASSERT_TRUE(log.Contains(LogType::Error, "An item with the same key has already been added."));
  Korvo::GetSystem<InputSystem>();
  LoadLevel();
  TouchInput::Current().InjectDown(0, {10, 10});
  Frames(1);
  // Had the touch gone to the duplicate, this machine would still be in the ready state with no
  // game started.
  EXPECT_TRUE(system->IsGamePlaying());
  EXPECT_EQ(system->GamesStarted(), 1);
}

}  // namespace
}  // namespace korvo::game
