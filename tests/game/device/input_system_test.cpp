// Touch input: when touches count, what they become on the event bus, and
// the first accepted touch of each level starting play.
#include "game/device/input_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/touch_input.h"
#include "engine/world/find.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"
#include "game/device/input_canvas.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes every input event into the world's journal, with the finger's index.
class InputJournal : public Component {
 public:
  // Subscribes through the same bus the game uses, so the journal shows the events in the order
  // they were sent. Six finger events share one handler template, told apart by the name given as
  // a template argument.
  void OnEnabled() override {
    EventManager::RegisterHandler<FirstInputEvent>(this, &InputJournal::OnFirstInput);
    EventManager::RegisterHandler<PointerDownEvent>(this, &InputJournal::OnFinger<PointerDownEvent, kDown>);
    EventManager::RegisterHandler<PointerUpEvent>(this, &InputJournal::OnFinger<PointerUpEvent, kUp>);
    EventManager::RegisterHandler<PointerTapEvent>(this, &InputJournal::OnFinger<PointerTapEvent, kTap>);
    EventManager::RegisterHandler<PanBeganEvent>(this, &InputJournal::OnFinger<PanBeganEvent, kPanBegan>);
    EventManager::RegisterHandler<PanExecutingEvent>(this, &InputJournal::OnFinger<PanExecutingEvent, kPan>);
    EventManager::RegisterHandler<PanEndedEvent>(this, &InputJournal::OnFinger<PanEndedEvent, kPanEnded>);
  }
  void OnFirstInput(const FirstInputEvent&) { Note("FirstInput"); }
  template <class Record, const char* Name>
  void OnFinger(const Record& record) {
    Note(std::string(Name) + " " + std::to_string(record.finger->index));
  }

  // Named static arrays, because a string literal cannot be a template argument.
  static constexpr char kDown[] = "Down";
  static constexpr char kUp[] = "Up";
  static constexpr char kTap[] = "Tap";
  static constexpr char kPanBegan[] = "PanBegan";
  static constexpr char kPan[] = "Pan";
  static constexpr char kPanEnded[] = "PanEnded";
};

// The input canvas is a bare marker.
static_assert(std::is_base_of_v<Component, InputCanvas> && sizeof(InputCanvas) == sizeof(Component));

/// Stands in for the game state machine.
class RecordingStarter : public Component, public IGameStarter {
 public:
  // Writes into the same journal as the events, so its place among the entries shows when play was
  // started.
  void StartGame() override { Note("StartGame"); }
};

// Screen pixels (origin bottom-left): everything above y = 500 is a button.
constexpr glm::vec2 kScene{100.0f, 100.0f};
constexpr glm::vec2 kButton{100.0f, 600.0f};

class InputSystemTest : public SystemTest {
 protected:
  // The lookup is replaced before the system is fetched, and the old one is kept for the
  // destructor. The journal and the starter are components in the fixture's world.
  InputSystemTest() {
    // Stands in for a real UI hit test: kScene at y = 100 is free, kButton at y = 600 is covered.
    touch().SetOverUiTest([](glm::vec2 point) { return point.y > 500.0f; });
    GameObject::Create("Journal")->AddComponent<InputJournal>();
    GameObject::Create("GameStateSystem")->AddComponent<RecordingStarter>();
    previousLookup =
        IGameStarter::SetLookup([]() -> IGameStarter* { return FindObjectByType<RecordingStarter>(); });
    input = Korvo::GetSystem<InputSystem>();
  }
  // The lookup is static and outlives the fixture, so later tests would otherwise inherit this
  // one.
  ~InputSystemTest() override { IGameStarter::SetLookup(previousLookup); }

  static TouchInput& touch() { return TouchInput::Current(); }
  void Frame() { game->world.Frame(0.1); }
  /// The journal's entries since the last call.
  std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
  // Loads and unloads reach the system as bus events, the way it would hear of them in play, not
  // as direct calls.
  static void LoadLevel() { LevelLoadedEvent::Create(nullptr).Send(); }
  static void UnloadLevel() { LevelUnloadedEvent::Create().Send(); }

  InputSystem* input = nullptr;
  IGameStarter::Lookup previousLookup = nullptr;
};

TEST_F(InputSystemTest, TouchesCountOnlyBetweenALevelLoadAndItsUnload) {
  EXPECT_FALSE(input->IsEnabled());
  touch().InjectDown(0, kScene);
  Frame();
  touch().InjectUp(0, kScene);
  Frame();
  EXPECT_THAT(Take(), IsEmpty()) << "before any level: no events, no start";

  LoadLevel();
  EXPECT_TRUE(input->IsEnabled());
  UnloadLevel();
  EXPECT_FALSE(input->IsEnabled());
  touch().InjectDown(0, kScene);
  Frame();
  // A second frame with the finger held, so a pan update would show up as well as a down.
  Frame();
  touch().InjectUp(0, kScene);
  Frame();
  EXPECT_THAT(Take(), IsEmpty()) << "after the unload: dropped";
}

// The UI test is applied to the down and to the tap, but not to the up. A touch that began on a
// button therefore leaves an up without a down in the journal.
TEST_F(InputSystemTest, AFirstTouchOnTheUiStartsNothingAndTheFirstOnTheSceneStartsPlayBeforeItsDown) {
  LoadLevel();
  // Down on a button, lifted over the scene (too far to be a tap).
  touch().InjectDown(0, kButton);
  Frame();
  touch().InjectMove(0, kScene);
  Frame();
  touch().InjectUp(0, kScene);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("Up 0")) << "the up still comes, but no pan had begun";
  EXPECT_FALSE(input->IsFirstInputGiven());

  // Down and up on the scene within one frame.
  touch().InjectDown(0, kScene);
  touch().InjectUp(0, kScene);
  Frame();
  // FirstInput and StartGame must come before the down, so that play has begun when the down is
  // handled. There is no Pan entry, because the finger was lifted in the frame it landed.
  EXPECT_THAT(Take(),
              ElementsAre("FirstInput", "StartGame", "Down 0", "PanBegan 0", "Tap 0", "Up 0", "PanEnded 0"));
  EXPECT_TRUE(input->IsFirstInputGiven());

  // Later touches start nothing; a tap on a button is not passed on, its up is.
  touch().InjectDown(0, kScene);
  // Held for one frame, which is what adds the "Pan 0" below compared with the touch before. The
  // up of finger 1 brings no PanEnded, since no pan is running by then.
  Frame();
  touch().InjectUp(0, kScene);
  Frame();
  touch().InjectDown(1, kButton);
  touch().InjectUp(1, kButton);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("Down 0", "PanBegan 0", "Pan 0", "Tap 0", "Up 0", "PanEnded 0", "Up 1"));
}

TEST_F(InputSystemTest, OnePanForAllFingersRunsFromAnyAcceptedDownToTheFirstUp) {
  LoadLevel();
  touch().InjectDown(0, kScene);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("FirstInput", "StartGame", "Down 0", "PanBegan 0", "Pan 0"));
  touch().InjectDown(1, kScene + glm::vec2(50.0f, 0.0f));
  Frame();
  // A second down reports PanBegan again although a pan is already running, and from then on both
  // fingers send Pan.
  EXPECT_THAT(Take(), ElementsAre("Down 1", "PanBegan 1", "Pan 0", "Pan 1"));
  EXPECT_TRUE(input->DragActive());

  touch().InjectMove(0, kScene + glm::vec2(0.0f, 80.0f));
  touch().InjectUp(0, kScene + glm::vec2(0.0f, 80.0f));
  Frame();
  // Finger 1 still touches in this frame but sends no Pan: the first up ends the pan for both.
  EXPECT_THAT(Take(), ElementsAre("Up 0", "PanEnded 0"))
      << "no tap: it moved; the remaining finger pans no more";
  EXPECT_FALSE(input->DragActive());
  Frame();
  touch().InjectUp(1, kScene);
  Frame();
  // The pan was already over, so this up is not followed by a second PanEnded.
  EXPECT_THAT(Take(), ElementsAre("Up 1"));
}

// Two separate states are checked: the first-touch flag, which a load resets, and the running pan,
// which neither an unload nor a load ends.
TEST_F(InputSystemTest, EveryLevelLoadWaitsForItsOwnFirstTouchAndAnUnloadLeavesAPanRunning) {
  LoadLevel();
  touch().InjectDown(0, kScene);
  Frame();
  UnloadLevel();
  Frame();  // the finger still touches: nothing while input is off
  EXPECT_THAT(Take(), ElementsAre("FirstInput", "StartGame", "Down 0", "PanBegan 0", "Pan 0"));

  LoadLevel();
  EXPECT_FALSE(input->IsFirstInputGiven());
  touch().InjectMove(0, kScene + glm::vec2(60.0f, 0.0f));
  touch().InjectUp(0, kScene + glm::vec2(60.0f, 0.0f));
  Frame();
  // The journal has no FirstInput here: lifting a finger that was already down does not count as
  // the level's first touch. The next down does.
  EXPECT_THAT(Take(), ElementsAre("Up 0", "PanEnded 0")) << "the pan begun before the unload ends now";

  touch().InjectDown(0, kScene);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("FirstInput", "StartGame", "Down 0", "PanBegan 0", "Pan 0"));
}

TEST_F(InputSystemTest, WithoutAStateMachineTheFirstTouchIsLoggedAndStillPassedOn) {
  // With the starter gone, the lookup set by the fixture finds nothing and returns null.
  Object::DestroyImmediate(FindObjectByType<RecordingStarter>()->GetGameObject());
  LoadLevel();
  touch().InjectDown(0, kScene);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("FirstInput", "Down 0", "PanBegan 0", "Pan 0"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "no game state machine"));
}

TEST_F(InputSystemTest, AGoneSystemLeavesTheTouchLibraryAndTheBus) {
  LoadLevel();
  // Compared with a count taken beforehand, because fingerDown has other subscribers; exactly one
  // must go. The other three signals must end up empty.
  const size_t downs = touch().fingerDown.Size();
  Object::DestroyImmediate(input->GetGameObject());
  EXPECT_EQ(touch().fingerDown.Size(), downs - 1);
  EXPECT_EQ(touch().fingerUpdate.Size() + touch().fingerTap.Size() + touch().fingerUp.Size(), 0u);
  touch().InjectDown(0, kScene);
  touch().InjectUp(0, kScene);
  Frame();
  EXPECT_THAT(Take(), IsEmpty());

  // Destroyed while the registry shuts down, it cannot unsubscribe: a touch
  // must then find it gone rather than call into freed memory.
  input = Korvo::GetSystem<InputSystem>();
  LoadLevel();
  // The order matters: the host goes first, so the system is destroyed when it can no longer reach
  // the registry to unsubscribe.
  Object::DestroyImmediate(game->host->GetGameObject());
  Object::DestroyImmediate(input->GetGameObject());
  touch().InjectDown(0, kScene);
  touch().InjectUp(0, kScene);
  Frame();
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace korvo::game::testing
