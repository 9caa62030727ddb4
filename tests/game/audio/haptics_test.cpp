// Vibration: off on a first run, the persistent switch with its confirming
// pulse, the throttled trigger, and the haptic manager's answers to gameplay events.
#include <gtest/gtest.h>

#include "engine/world/time.h"
#include "game/audio/haptic_manager.h"
#include "game/audio/vibration_system.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/interface_events.h"
#include "game/core/events/match_events.h"
#include "tests/game/audio/audio_fixture.h"

namespace korvo::game::testing {
namespace {

using Presets = std::vector<HapticPreset>;

// Drives the vibration switch, its trigger methods and the manager, and reads the outcome from the
// presets the fixture's haptics object records. Turning the switch on adds a pulse to that record,
// so tests that compare later presets clear it or restart first. A manager is made only where
// gameplay events have to be answered; the other tests call the vibration system directly. The
// switch state passes through the save data, which is how one run hands it to the next.
class HapticsTest : public AudioTest {
 protected:
  // Looked up on each call, so the test that restarts does not keep a pointer from before
  // SaveAndRestart.
  VibrationSystem* Vibration() { return Korvo::GetSystem<VibrationSystem>(); }
  HapticManager* MakeManager() { return GameObject::Create("HapticManager")->AddComponent<HapticManager>(); }
  // With vibration on, an enabled manager answers these three with LightImpact, Success and
  // Failure, in this order.
  static void SendGameplayEvents() {
    MatchObjectSelectEvent::Create(nullptr).Send();
    MatchCompleteEvent::Create(1, {}, glm::vec3(0.0f), 3).Send();
    GameFailedEvent::Create(nullptr).Send();
  }
};

TEST_F(HapticsTest, AFirstRunStartsWithVibrationOff) {
  // The manager has to exist before the events go out; without it an empty record would only show
  // that nobody was listening.
  MakeManager();
  EXPECT_FALSE(Vibration()->IsVibrationEnabled());
  EXPECT_EQ(Korvo::GetSystem<SaveSystem>()->SaveData().at("Korvo.Vibration.IsVibrationEnabled"),
            SerialValue::Bool(false));
  SendGameplayEvents();
  // These calls bypass the manager, so the empty record also covers the system's own check of the
  // switch.
  Vibration()->TriggerHeavy();
  Vibration()->TriggerHaptic(HapticPreset::Warning);
  EXPECT_TRUE(haptics->played.empty());
}

TEST_F(HapticsTest, TheSwitchConfirmsOnWithAPulseAndSurvivesARestart) {
  {
    Heard<VibrationChangeEvent> heard;
    EXPECT_TRUE(Vibration()->ChangeVibrationStatus());
    EXPECT_EQ(haptics->played, Presets{HapticPreset::MediumImpact});
    EXPECT_FALSE(Vibration()->ChangeVibrationStatus());
    EXPECT_EQ(haptics->played, Presets{HapticPreset::MediumImpact}) << "switching off gives no pulse";
    ASSERT_EQ(heard.records.size(), 2u);
    EXPECT_TRUE(heard.records[0].VibrationStatus);
    EXPECT_FALSE(heard.records[1].VibrationStatus);
  }
  // The third toggle leaves vibration on. Saving the off state would prove nothing, because it
  // equals the first-run default.
  Vibration()->ChangeVibrationStatus();
  SaveAndRestart();
  EXPECT_TRUE(Vibration()->IsVibrationEnabled()) << "the stored choice wins over the first-run default";
  Vibration()->TriggerSuccess();
  // Success stands alone, so restoring the on state after a restart gives no confirming pulse.
  EXPECT_EQ(haptics->played, Presets{HapticPreset::Success});
}

TEST_F(HapticsTest, AnUnsupportedDeviceIgnoresEveryRequestButKeepsTheSwitch) {
  // Set before the switch is turned on, so that the confirming pulse is refused as well.
  haptics->supported = false;
  EXPECT_TRUE(Vibration()->ChangeVibrationStatus());
  Vibration()->TriggerSelection();
  Frames(1);
  Vibration()->TriggerHaptic(HapticPreset::Success);
  EXPECT_TRUE(haptics->played.empty());
  EXPECT_TRUE(Vibration()->IsVibrationEnabled());
}

TEST_F(HapticsTest, TriggerHapticLetsOnePresetThroughPerTwentiethOfASecond) {
  // One frame of 0.03 s falls inside the 0.05 s window, while two frames, 0.06 s, fall outside it.
  game->world.SetFixedFrameTime(0.03);
  VibrationSystem* vibration = Vibration();
  vibration->ChangeVibrationStatus();
  haptics->played.clear();

  // Game time at each call, and whether the call plays.
  struct Step {
    int framesBefore;
    HapticPreset preset;
    bool plays;
  };
  // A refused call does not restart the window. The call at 0.03 is refused, yet 0.06 passes
  // because it is measured from 0.00; 0.09 is only 0.03 after that, and 0.12 is 0.06 after it.
  const Step steps[] = {
      {0, HapticPreset::Selection, false},    // 0.00: within 0.05 s of the start
      {1, HapticPreset::Success, false},      // 0.03
      {1, HapticPreset::Warning, true},       // 0.06
      {0, HapticPreset::Failure, false},      // 0.06 again: same frame
      {1, HapticPreset::LightImpact, false},  // 0.09
      {1, HapticPreset::HeavyImpact, true},   // 0.12
  };
  Presets expected;
  for (const Step& step : steps) {
    Frames(step.framesBefore);
    vibration->TriggerHaptic(step.preset);
    if (step.plays) expected.push_back(step.preset);
    // Comparing the whole record at each step also shows that a refused preset is dropped and not
    // played later.
    EXPECT_EQ(haptics->played, expected) << "at " << Time::TimeSinceStart();
  }
  EXPECT_NEAR(VibrationSystem::LastHapticTime(), 0.12, 1e-9);

  // While vibration is off the time of the last preset does not move.
  vibration->ChangeVibrationStatus();
  // The clock reaches 0.21, which is 0.09 after the last preset, so only the switch can hold this
  // call back.
  Frames(3);
  vibration->TriggerHaptic(HapticPreset::Success);
  EXPECT_NEAR(VibrationSystem::LastHapticTime(), 0.12, 1e-9);
}

TEST_F(HapticsTest, TheManagerAnswersEachGameplayEventWithItsPreset) {
  Vibration()->ChangeVibrationStatus();
  haptics->played.clear();
  HapticManager* manager = MakeManager();

  struct Case {
    const char* event;
    void (*send)();
    Presets expected;
  };
  // MatchObjectPassiveSelectEvent has no Send call because its Create already sends it.
  // GameWonEvent expects an empty list: the manager gives no preset for it.
  const Case cases[] = {
      {"MatchObjectSelectEvent",
       [] { MatchObjectSelectEvent::Create(nullptr).Send(); },
       {HapticPreset::LightImpact}},
      {"MatchObjectPassiveSelectEvent",
       [] { MatchObjectPassiveSelectEvent::Create(); },
       {HapticPreset::Selection}},
      {"MatchCompleteEvent",
       [] { MatchCompleteEvent::Create(2, {}, glm::vec3(0.0f), 1).Send(); },
       {HapticPreset::Success}},
      {"GameFailedEvent", [] { GameFailedEvent::Create(nullptr).Send(); }, {HapticPreset::Failure}},
      {"GameWonEvent", [] { GameWonEvent::Create(nullptr).Send(); }, {}},
  };
  for (const Case& c : cases) {
    haptics->played.clear();
    c.send();
    c.send();  // not throttled: the same frame plays twice
    Presets twice = c.expected;
    twice.insert(twice.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(haptics->played, twice) << c.event;
  }

  // Subscriptions follow the enabled state exactly: none while disabled, one after re-enabling.
  haptics->played.clear();
  manager->SetEnabled(false);
  SendGameplayEvents();
  EXPECT_TRUE(haptics->played.empty());
  // Ends enabled after an extra off and on. A subscription left over from an earlier round would
  // show up below as a repeated preset.
  manager->SetEnabled(true);
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  SendGameplayEvents();
  EXPECT_EQ(haptics->played,
            (Presets{HapticPreset::LightImpact, HapticPreset::Success, HapticPreset::Failure}));
}

}  // namespace
}  // namespace korvo::game::testing
