#include "content/korvo/game_audio_wiring.h"

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/world/game_object.h"
#include "engine/world/transform.h"
#include "game/audio/music_system.h"
#include "game/audio/sound_system.h"
#include "game/audio/ui_sound_component.h"
#include "game/audio/vibration_system.h"
#include "game/core/korvo.h"
#include "game/ui/cursor/animated_button.h"
#include "game/ui/i_pop_up.h"

namespace korvo::content {
namespace {

/// Adds T to the object of every control of the tree that has none.
template <class Control, class T, class Setup>
void AddToEach(GameObject& root, Setup setup) {
  for (Control* control : root.GetComponentsInChildren<Control>(/*includeInactive=*/true)) {
    GameObject* object = control->GetGameObject();
    if (!object->GetComponent<T>()) setup(*object->AddComponent<T>());
  }
}

/// The template's root (a window's or pop-up's dimmer) and a pop-up's
/// contents (their button only keeps taps on the card) are backgrounds: a
/// press animation there would scale the whole card from whatever scale it
/// appears with.
bool IsBackground(const GameObject& object, const GameObject& templateRoot) {
  if (&object == &templateRoot) return true;
  const auto& children = templateRoot.GetTransform()->Children();
  return templateRoot.GetComponent<game::IPopUp>() && !children.empty() &&
         children.front()->GetGameObject() == &object;
}

}  // namespace

void AddAudioSystems(Scene& scene, const GameAudio& audio) {
  auto* sound = GameObject::Create("SoundSystem", scene)->AddComponent<game::SoundSystem>();
  sound->soundMixerGroup = audio.soundMixerGroup;
  sound->uiSounds = audio.sounds;
  auto* music = GameObject::Create("MusicSystem", scene)->AddComponent<game::MusicSystem>();
  music->musicMixerGroup = audio.musicMixerGroup;
  music->musicList = audio.music;
  GameObject::Create("VibrationSystem", scene)->AddComponent<game::VibrationSystem>();
}

void DecorateControls(GameObject& templateRoot, const GameAudio& audio) {
  const std::shared_ptr<game::Sound> click = audio.FindSound(kClickSoundName);
  auto withClick = [&click](game::UiSoundComponent& sound) { sound.sound = click; };
  AddToEach<Button, game::UiSoundComponent>(templateRoot, withClick);
  AddToEach<Toggle, game::UiSoundComponent>(templateRoot, withClick);
  for (Button* button : templateRoot.GetComponentsInChildren<Button>(/*includeInactive=*/true)) {
    GameObject* object = button->GetGameObject();
    if (!IsBackground(*object, templateRoot) && !object->GetComponent<game::AnimatedButton>())
      object->AddComponent<game::AnimatedButton>();
  }
}

void MusicStarter::OnBeforeFirstFrame() {
  if (auto* music = game::Korvo::GetSystem<game::MusicSystem>(); music && music->IsMusicEnabled())
    music->Play(kMainLoopMusicName, game::MusicType::None);
}

}  // namespace korvo::content
