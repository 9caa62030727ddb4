/*
 * Connects three switches to the vibration, sound and music systems, and a button to the privacy
 * page. Initialize copies each system's state into its toggle and slider, then connects the
 * handlers. A later tap asks the system to change its status, and the status it returns moves the
 * slider, so the setting lives in the system and the toggle only triggers the change. Enabling and
 * disabling the pop-up each raise an event.
 */
#include "game/ui/settings/settings_pop_up.h"

#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/audio/music_system.h"
#include "game/audio/sound_system.h"
#include "game/audio/vibration_system.h"
#include "game/core/events/interface_events.h"
#include "game/core/korvo.h"
#include "game/ui/settings/settings_slider.h"

namespace korvo::game {
namespace {

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

/// Sets the switch from the system's state without a change event, shows it
/// at once, and makes every later tap call `change` (the toggle's own value is ignored).
void Wire(SettingsPopUp& popUp, Toggle* toggle, SettingsSlider* slider, bool state,
          void (SettingsPopUp::*change)()) {
  // A missing toggle skips the slider too, while a missing slider still leaves the toggle
  // connected.
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(state);
  if (slider) slider->OnStatusChange(toggle->IsOn(), 0.0f);
  // Connected after the initial state is set, so that setting it cannot reach `change` and flip
  // the setting. The reference is resolved at tap time: once the pop-up is gone, the handler does
  // nothing.
  toggle->onValueChanged.ConnectPermanently([self = Ref<SettingsPopUp>(&popUp), change](bool) {
    if (SettingsPopUp* live = self.Get()) (live->*change)();
  });
}

}  // namespace

void SettingsPopUp::Initialize() {
  BasePopUp::Initialize();
  // The contents start at zero so that AppearProgress has something to grow from.
  if (::korvo::RectTransform* contents = contentsRectTransform()) contents->SetLocalScale(glm::vec3(0.0f));
  auto* vibration = Korvo::GetSystem<VibrationSystem>();
  auto* sound = Korvo::GetSystem<SoundSystem>();
  auto* music = Korvo::GetSystem<MusicSystem>();
  // A missing system makes its switch start as off.
  Wire(*this, vibrationToggle.Get(), vibrationSlider.Get(), vibration && vibration->IsVibrationEnabled(),
       &SettingsPopUp::ChangeVibrationStatus);
  Wire(*this, soundToggle.Get(), soundSlider.Get(), sound && sound->IsSoundEnabled(),
       &SettingsPopUp::ChangeSoundStatus);
  Wire(*this, musicToggle.Get(), musicSlider.Get(), music && music->IsMusicEnabled(),
       &SettingsPopUp::ChangeMusicStatus);
  if (Button* privacy = privacyPolicyButton.Get())
    privacy->onClick.ConnectPermanently([self = Ref<SettingsPopUp>(this)] {
      if (SettingsPopUp* live = self.Get()) live->OpenPrivacyPolicy();
    });
}

Routine SettingsPopUp::AppearProgress() {
  ::korvo::RectTransform* contents = contentsRectTransform();
  if (!contents) co_return;
  // OutBack overshoots, so the contents grow a little past full size before settling at 1.
  // Awaiting the tween keeps the routine running until the growth ends.
  co_await Tweens::Scale(contents, 1.0f, kAppearSeconds).SetEase(Ease::OutBack);
}

void SettingsPopUp::ChangeVibrationStatus() {
  auto* vibration = Korvo::GetSystem<VibrationSystem>();
  if (!vibration) return;
  const bool on = vibration->ChangeVibrationStatus();
  if (SettingsSlider* slider = vibrationSlider.Get()) slider->OnStatusChange(on, kKnobSeconds);
  Log::Info("Vibraiton status changed to: {}", TrueOrFalse(on));
}

void SettingsPopUp::ChangeSoundStatus() {
  auto* sound = Korvo::GetSystem<SoundSystem>();
  // Leaving here keeps the knob where it is, since there is no new status to show.
  if (!sound) return;
  const bool on = sound->ChangeSoundStatus();
  if (SettingsSlider* slider = soundSlider.Get()) slider->OnStatusChange(on, kKnobSeconds);
  Log::Info("Music sound status changed to: {}", TrueOrFalse(on));
}

void SettingsPopUp::ChangeMusicStatus() {
  auto* music = Korvo::GetSystem<MusicSystem>();
  if (!music) return;
  const bool on = music->ChangeMusicStatus();
  if (SettingsSlider* slider = musicSlider.Get()) slider->OnStatusChange(on, kKnobSeconds);
  Log::Info("Music sound status changed to: {}", TrueOrFalse(on));
}

void SettingsPopUp::OpenPrivacyPolicy() { OpenUrl(privacyPolicyUrl); }

void SettingsPopUp::OnEnabled() {
  BasePopUp::OnEnabled();
  SettingsPopupEnabledEvent::Create();
}

void SettingsPopUp::OnDisabled() {
  BasePopUp::OnDisabled();
  SettingsPopupDisabledEvent::Create();
}

}  // namespace korvo::game
