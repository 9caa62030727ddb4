#include "content/korvo/game_audio_wiring.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/audio/music_system.h"
#include "game/audio/sound_system.h"
#include "game/audio/ui_sound_component.h"
#include "game/audio/vibration_system.h"
#include "game/core/korvo.h"

namespace korvo::content {
namespace {

template <class Control>
void AddClicks(GameObject& root, const std::shared_ptr<game::Sound>& click) {
  for (Control* control : root.GetComponentsInChildren<Control>(/*includeInactive=*/true)) {
    GameObject* object = control->GetGameObject();
    if (object->GetComponent<game::UiSoundComponent>()) continue;
    object->AddComponent<game::UiSoundComponent>()->sound = click;
  }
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

void AddClickSounds(GameObject& templateRoot, const GameAudio& audio) {
  const std::shared_ptr<game::Sound> click = audio.FindSound(kClickSoundName);
  AddClicks<Button>(templateRoot, click);
  AddClicks<Toggle>(templateRoot, click);
}

void MusicStarter::OnBeforeFirstFrame() {
  if (auto* music = game::Korvo::GetSystem<game::MusicSystem>(); music && music->IsMusicEnabled())
    music->Play(kMainLoopMusicName, game::MusicType::None);
}

}  // namespace korvo::content
