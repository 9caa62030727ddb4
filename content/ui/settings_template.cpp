#include "content/ui/settings_template.h"

#include "content/ui/icon_pictures.h"
#include "content/ui/palette.h"
#include "content/ui/screen_parts.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/screens/button_handler.h"
#include "game/ui/settings/settings_pop_up.h"
#include "game/ui/settings/settings_slider.h"

namespace korvo::game {
namespace {

constexpr Color kCard{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kSettingsInk = palette::kInk;
constexpr Color kCloseRed{0.86f, 0.30f, 0.32f, 1.0f};

const UiBuilder settingsUi;  // templates: outside every scene

struct Switch {
  Toggle* toggle;
  SettingsSlider* slider;
};

/// A labelled row with a track the knob slides along: anchored x -40 (on) to -110 (off) from the right end.
Switch AddSwitch(Transform* card, const char* name, const char* label, float y) {
  settingsUi.Label(name, card, {-130, y}, {420, 110}, label, 60, kSettingsInk);
  // Fully rounded: a pill track and a round knob.
  const UiBuilder pills = screen_parts::Rounded(40);
  Image* track = pills.Panel("Track", card, {220, y}, {150, 80}, kSettingsInk);
  auto* toggle = track->GetGameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = track;
  Image* knob = screen_parts::Rounded(30).Panel("Knob", track->GetTransform(), {SettingsSlider::kOnX, 0},
                                                {60, 60}, kCard);
  knob->SetRaycastTarget(false);
  knob->GetRectTransform()->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  knob->GetRectTransform()->SetAnchoredPosition({SettingsSlider::kOnX, 0});
  auto* slider = track->GetGameObject()->AddComponent<SettingsSlider>();
  slider->background = track;
  slider->mark = knob;
  slider->markTransform = knob->GetRectTransform();
  return {toggle, slider};
}

}  // namespace

SettingsPopUp* BuildSettingsPopUpTemplate(std::string privacyPolicyUrl) {
  // The root is the dimmer and the background button; its first child is the contents.
  RectTransform* root = settingsUi.Stretched("SettingsPopUp", nullptr);
  root->GetGameObject()->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  root->GetGameObject()->AddComponent<Button>();
  root->GetGameObject()->AddComponent<CanvasGroup>();
  auto* popUp = root->GetGameObject()->AddComponent<SettingsPopUp>();
  popUp->privacyPolicyUrl = std::move(privacyPolicyUrl);

  Image* card = screen_parts::Rounded(40).Panel("Contents", root, {0, 0}, {860, 980}, kCard);
  card->GetGameObject()->AddComponent<Button>()->targetGraphic = card;  // taps on the card stay on it
  Transform* contents = card->GetTransform();
  settingsUi.Label("Title", contents, {0, 360}, {800, 140}, "SETTINGS", 92, kSettingsInk);
  const Switch vibration = AddSwitch(contents, "VibrationLabel", "Vibration", 170);
  const Switch sound = AddSwitch(contents, "SoundLabel", "Sound", 20);
  const Switch music = AddSwitch(contents, "MusicLabel", "Music", -130);
  popUp->vibrationToggle = vibration.toggle;
  popUp->vibrationSlider = vibration.slider;
  popUp->soundToggle = sound.toggle;
  popUp->soundSlider = sound.slider;
  popUp->musicToggle = music.toggle;
  popUp->musicSlider = music.slider;
  popUp->privacyPolicyButton =
      screen_parts::CaptionButton(screen_parts::Rounded(40), "PrivacyPolicy", contents, {0, -340}, {600, 130},
                                  palette::kBlue, "Privacy Policy", 54);
  // The card's own way out, beside the tap on the dimmer.
  Button* close =
      screen_parts::IconButton(screen_parts::Rounded(36), "CloseButton", contents, {340, 400}, {120, 120},
                               kCloseRed, screen_parts::IconSprite(MakeCloseTexture(160)), 76);
  ButtonHandler::Bind<BasePopUp, &BasePopUp::OnBackgroundTap>(*close, *popUp);
  return popUp;
}

}  // namespace korvo::game
