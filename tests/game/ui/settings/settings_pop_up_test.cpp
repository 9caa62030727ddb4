// The settings pop-up: switches start from their systems' states without
// movement, taps flip the systems and slide the knobs, the pop-up's events
// bracket its life, and the contents scale in on every opening.
#include "game/ui/settings/settings_pop_up.h"

#include <gtest/gtest.h>

#include "content/korvo/game_audio_wiring.h"
#include "content/ui/settings_template.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "engine/world/find.h"
#include "engine/world/game_object.h"
#include "game/audio/music_system.h"
#include "game/audio/sound_system.h"
#include "game/audio/vibration_system.h"
#include "game/core/events/interface_events.h"
#include "game/device/camera_system.h"
#include "game/ui/cursor/animated_button.h"
#include "game/ui/pop_up_system.h"
#include "game/ui/settings/settings_panel.h"
#include "game/ui/settings/settings_slider.h"
#include "game/ui/static_main_canvas.h"
#include "tests/game/ui/window_fixture.h"

namespace korvo::game::testing {
namespace {

/// Counts the pop-up's two events.
class PopUpEvents : public Component {
 public:
  int enabled = 0, disabled = 0;
  // The handlers go in on enabling and come out in OnDisabled with the same method pointers, so
  // the event manager is not left calling a counter that is disabled.
  void OnEnabled() override {
    EventManager::RegisterHandler<SettingsPopupEnabledEvent>(this, &PopUpEvents::OnOpened);
    EventManager::RegisterHandler<SettingsPopupDisabledEvent>(this, &PopUpEvents::OnClosed);
  }
  void OnDisabled() override {
    EventManager::UnregisterHandler<SettingsPopupEnabledEvent>(this, &PopUpEvents::OnOpened);
    EventManager::UnregisterHandler<SettingsPopupDisabledEvent>(this, &PopUpEvents::OnClosed);
  }
  void OnOpened(const SettingsPopupEnabledEvent&) { ++enabled; }
  void OnClosed(const SettingsPopupDisabledEvent&) { ++disabled; }
};

// Builds a scene with a camera, a main canvas holding a safe area, an event counter and a settings
// button. Tests open the pop-up through the button and then look the copy up in the world.
class SettingsPopUpTest : public WindowTest {
 protected:
  void SetUp() override {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MAINCamera");
    cameraObject->AddComponent<Camera>();
    GameObject* canvasObject = GameObject::Create("MainCanvas");
    // Held inactive while it is put together, so that switching it on below finds the canvas, its
    // group and the SafeArea child already in place.
    canvasObject->SetActive(false);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasGroup>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<StaticMainCanvas>();
    GameObject* safe = GameObject::Create("SafeArea");
    safe->AddComponent<RectTransform>()->SetParent(canvasObject->GetTransform(), false);
    safe->AddComponent<SafeAreaFitter>();
    canvasObject->SetActive(true);
    // The counter stands before the first pop-up can open, so the first enabled event is counted
    // too.
    GameObject::Create("Events")->AddComponent<PopUpEvents>();
    Korvo::GetSystem<PopUpSystem>()->popupPrefabs = {
        BuildSettingsPopUpTemplate("https://korvo.example/privacy")};
    panel = GameObject::Create("SettingsButton")->AddComponent<SettingsPanel>();
    // One frame lets the new objects settle before a test starts. The log is cleared after it, so
    // log checks see only what the test itself caused.
    Frames(1);
    log.Clear();
  }

  /// Presses the settings button; the copy it made (it registers before its first frame).
  SettingsPopUp* Open() {
    // Takes the first copy found, which is enough as long as a test has one pop-up open at a time.
    // It gives null when the button opened nothing, so tests assert on it before use.
    panel->_OpenSettingsPopUp();
    const std::vector<SettingsPopUp*> open = FindObjectsByType<SettingsPopUp>();
    return open.empty() ? nullptr : open.front();
  }
  static float KnobX(const SettingsSlider* slider) { return slider->markTransform->AnchoredPosition().x; }
  static Color Track(const SettingsSlider* slider) { return slider->background->GetColor(); }
  PopUpEvents& Events() { return *FindObjectsByType<PopUpEvents>().front(); }

  SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPopUpTest, SwitchesStartFromTheSystemsAtOnceWithoutMovement) {
  // A first run starts with vibration off; switch it on and music off before opening.
  Korvo::GetSystem<VibrationSystem>()->ChangeVibrationStatus();
  // The call flips the state rather than setting it, so music ends up off only because it starts
  // on.
  Korvo::GetSystem<MusicSystem>()->ChangeMusicStatus();
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  // No frame runs between Open and these checks. A knob that slid into place would still be on its
  // way, so an exact match proves that it was set at once.
  EXPECT_FLOAT_EQ(KnobX(popUp->vibrationSlider.Get()), SettingsSlider::kOnX);
  EXPECT_EQ(Track(popUp->vibrationSlider.Get()), popUp->vibrationSlider->activeBackgroundColor);
  EXPECT_FLOAT_EQ(KnobX(popUp->musicSlider.Get()), SettingsSlider::kOffX);
  EXPECT_EQ(Track(popUp->musicSlider.Get()), popUp->musicSlider->inactivateBackgroundColor);
  // Sound was left alone, so its knob shows the starting state, which is on.
  EXPECT_FLOAT_EQ(KnobX(popUp->soundSlider.Get()), SettingsSlider::kOnX);
}

TEST_F(SettingsPopUpTest, TwoQuickTapsFlipTwiceAndTheKnobEndsAtTheFinalState) {
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  Frames(4);
  auto* sound = Korvo::GetSystem<SoundSystem>();
  ASSERT_TRUE(sound->IsSoundEnabled());
  // Changing the toggle's value stands in for a tap: the value is negated, and the toggle's
  // listeners flip the system and start the slide.
  popUp->soundToggle->SetIsOn(!popUp->soundToggle->IsOn());
  // This frame is kept to 0.05 s so that the slide towards off is unfinished when the second tap
  // comes. With a longer one the knob could arrive, and the test would no longer cover an
  // interrupted slide.
  game->world.Frame(0.05);  // the knob is on its way
  EXPECT_GT(KnobX(popUp->soundSlider.Get()), SettingsSlider::kOffX);
  // Two flips take sound from on to off and back to on. The system must follow at once, while the
  // knob is given four more frames to arrive.
  popUp->soundToggle->SetIsOn(!popUp->soundToggle->IsOn());
  EXPECT_TRUE(sound->IsSoundEnabled());
  Frames(4);
  // If the first slide were still running beside the second, it could leave the knob or the track
  // at the off look.
  EXPECT_FLOAT_EQ(KnobX(popUp->soundSlider.Get()), SettingsSlider::kOnX);
  EXPECT_EQ(Track(popUp->soundSlider.Get()), popUp->soundSlider->activeBackgroundColor);
}

TEST_F(SettingsPopUpTest, TapsLogTheNewStateInTheirOwnWords) {
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  Frames(4);
  popUp->musicToggle->SetIsOn(!popUp->musicToggle->IsOn());
  // Music starts on, so its first flip logs False. Vibration starts off, so its first flip below
  // logs True. The expected strings have to match the logged text letter for letter.
  EXPECT_TRUE(log.Contains("Music sound status changed to: False"));
  popUp->vibrationToggle->SetIsOn(!popUp->vibrationToggle->IsOn());
  EXPECT_TRUE(log.Contains("Vibraiton status changed to: True"));
}

TEST_F(SettingsPopUpTest, EventsBracketTheCopyAndContentsScaleInOnEveryOpening) {
  // The second pass shows that the scale-in and the events belong to each opening, not just the
  // first. On pass 2 the counts are 2 enabled and 1 disabled while the pop-up is open, then 2 and
  // 2 after it closes.
  for (int opening = 1; opening <= 2; ++opening) {
    SettingsPopUp* popUp = Open();
    ASSERT_NE(popUp, nullptr);
    // The contents are found by position, as the pop-up's first child, so this depends on the
    // child order in the template.
    Transform* contents = popUp->GetTransform()->Children().front();
    // Read before a frame has run: the contents must already be at zero scale, or they would flash
    // at full size before growing.
    EXPECT_FLOAT_EQ(contents->LocalScale().x, 0.0f) << "opening " << opening;
    EXPECT_EQ(Events().enabled, opening);
    EXPECT_EQ(Events().disabled, opening - 1);
    Frames(5);
    EXPECT_TRUE(popUp->IsVisible());
    EXPECT_FLOAT_EQ(contents->LocalScale().x, 1.0f);
    // From here popUp is not used again in this pass, since the copy is on its way out. The check
    // below searches the world afresh, and the next pass fetches its own pointer.
    popUp->OnBackgroundTap();
    Frames(3);
    EXPECT_TRUE(FindObjectsByType<SettingsPopUp>().empty());
    EXPECT_EQ(Events().disabled, opening);
  }
}

TEST_F(SettingsPopUpTest, ATapOnTheCardKeepsItOpenAndWhole) {
  // The shipped template carries the press animation on its controls.
  for (const auto& prefab : Korvo::GetSystem<PopUpSystem>()->popupPrefabs)
    content::DecorateControls(*prefab->GetGameObject(), content::GameAudio{});
  // Opened after the decoration, because the copy takes its components from the prefab as it is at
  // that moment.
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  Transform* contents = popUp->GetTransform()->Children().front();
  EXPECT_EQ(contents->GetGameObject()->GetComponent<AnimatedButton>(), nullptr) << "the card is no control";
  EXPECT_EQ(popUp->GetGameObject()->GetComponent<AnimatedButton>(), nullptr) << "nor is the dimmer";
  EXPECT_NE(popUp->privacyPolicyButton->GetGameObject()->GetComponent<AnimatedButton>(), nullptr);
  // Lets the scale-in finish, so the finger lands on a card of full size and the scale check at
  // the end has a settled value to compare with.
  Frames(20);

  // The middle of the screen is the card's body, between the switches' rows.
  const glm::vec2 centre = glm::vec2(Screen::Size()) * 0.5f;
  game->world.Module<TouchInput>().InjectDown(0, centre);
  // Frames between down and up let the press be handled before the release, as with a real finger.
  Frames(2);
  game->world.Module<TouchInput>().InjectUp(0, centre);
  Frames(20);
  // One copy left means the tap did not reach the dimmer behind the card. The scale of 1 below
  // means that the tap left no press animation on the card either.
  ASSERT_EQ(FindObjectsByType<SettingsPopUp>().size(), 1u);
  EXPECT_TRUE(popUp->IsVisible());
  EXPECT_FLOAT_EQ(contents->LocalScale().x, 1.0f);
}

TEST_F(SettingsPopUpTest, TheCardsCloseButtonClosesItLikeTheDimmer) {
  for (const auto& prefab : Korvo::GetSystem<PopUpSystem>()->popupPrefabs)
    content::DecorateControls(*prefab->GetGameObject(), content::GameAudio{});
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  Frames(20);
  Transform* close = popUp->GetTransform()->Children().front()->Find("CloseButton");
  ASSERT_NE(close, nullptr);
  glm::vec3 corners[4];
  // The button's rectangle is read after the scale-in has ended. Earlier, its world corners would
  // still be shrunk along with the contents.
  static_cast<RectTransform*>(close)->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (140,
  // 240) give (120, 220). The point goes to touch input as it is, so the canvas's world units must
  // be screen pixels here.
  const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
  // A finger on it, as a player's: nothing on the card covers it.
  game->world.Module<TouchInput>().InjectDown(0, centre);
  Frames(2);
  game->world.Module<TouchInput>().InjectUp(0, centre);
  Frames(5);
  EXPECT_TRUE(FindObjectsByType<SettingsPopUp>().empty());
  // One opening and one closing give exactly one event of each kind, so the close button does not
  // report the closing twice.
  EXPECT_EQ(Events().enabled, 1);
  EXPECT_EQ(Events().disabled, 1);
}

}  // namespace
}  // namespace korvo::game::testing
