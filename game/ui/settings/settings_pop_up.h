#pragma once
// SettingsPopUp: switches for vibration, sound and music and the privacy
// policy. It keeps no settings of its own: each switch starts from its
// system's state and every tap asks the system to flip it and shows what the
// system reports back. While a copy exists gameplay input and the clock
// stand still, told by the enabled and disabled events it sends.
#include <string>

#include "engine/world/object.h"
#include "game/ui/base_pop_up.h"

namespace korvo {
class Button;
class Toggle;
}  // namespace korvo

namespace korvo::game {

class SettingsSlider;

class SettingsPopUp : public BasePopUp {
 public:
  SettingsPopUp() = default;
  SettingsPopUp(const SettingsPopUp& other) = default;

  // Fields in order (editor-set).
  Ref<Toggle> vibrationToggle;
  Ref<SettingsSlider> vibrationSlider;
  Ref<Toggle> soundToggle;
  Ref<SettingsSlider> soundSlider;
  Ref<Toggle> musicToggle;
  Ref<SettingsSlider> musicSlider;
  Ref<Button> privacyPolicyButton;
  /// Where the privacy-policy button leads (a setting of the build).
  std::string privacyPolicyUrl;

  /// Seconds of the contents' scale-in, and of a knob's slide after a tap.
  static constexpr float kAppearSeconds = 0.3f;
  static constexpr float kKnobSeconds = 0.2f;

  void ChangeVibrationStatus();
  void ChangeSoundStatus();
  void ChangeMusicStatus();
  void OpenPrivacyPolicy();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void Initialize() override;
  Routine AppearProgress() override;
};

}  // namespace korvo::game
