#pragma once
// The settings pop-up's template: a dimmer that closes it when tapped, and a
// card with the vibration, sound and music switches and the privacy-policy
// button. An inactive tree outside every scene, for PopUpSystem's list.
#include <string>

namespace korvo::game {

class SettingsPopUp;

SettingsPopUp* BuildSettingsPopUpTemplate(std::string privacyPolicyUrl);

}  // namespace korvo::game
