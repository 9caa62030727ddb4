#pragma once
// Puts the game's synthesized audio where the scenes use it: the sound and
// music systems' catalogues and mixer groups, a click (and the press
// animation) on every button and switch of the screens and pop-ups, and the
// music loop that starts with the game.
#include <vector>

#include "content/sounds/game_sounds.h"
#include "engine/world/component.h"

namespace korvo {
class GameObject;
class Scene;
}  // namespace korvo

namespace korvo::content {

/// The sound, music and vibration systems, placed in the boot scene.
void AddAudioSystems(Scene& scene, const GameAudio& audio);

/// A UiSoundComponent with the click on every button and toggle of the
/// template tree, and the press animation (AnimatedButton) on every button
/// that is not a background (the dimmer, a pop-up's card).
void DecorateControls(GameObject& templateRoot, const GameAudio& audio);

/// Starts the music loop before the first frame; the settings switch pauses it.
class MusicStarter : public Component {
 public:
  void OnBeforeFirstFrame() override;
};

}  // namespace korvo::content
