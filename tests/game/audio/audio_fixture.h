#pragma once
// Audio and haptics tests: a world with a registry host, a main camera, the
// frame-driven mixer (SDL's dummy driver) with a tap that keeps the loudest
// sample of each frame, recording haptics, and systems wired as a scene would
// wire them (fields set before the system is created).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/haptics.h"
#include "engine/render/camera.h"
#include "engine/world/game_object.h"
#include "game/audio/music_system.h"
#include "game/audio/sound_system.h"
#include "game/audio/vibration_system.h"
#include "game/core/events/event_manager.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

/// Every record of type E sent while it lives.
template <class E>
class Heard {
 public:
  Heard() { EventManager::RegisterHandler<E>(this, &Heard::On); }
  ~Heard() { EventManager::UnregisterHandler<E>(this, &Heard::On); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  std::vector<E> records;

 private:
  void On(const E& record) { records.push_back(record); }
};

class AudioTest : public SystemTest {
 protected:
  AudioTest() { SetUpWorld(); }

  /// A steady level for `seconds`: its loudness tells which sound played.
  static std::shared_ptr<AudioClip> Constant(const std::string& name, double seconds = 0.05,
                                             float level = 0.5f) {
    return AudioClip::Synthesize(name, seconds, 1, [level](double) { return level; });
  }
  static std::shared_ptr<Sound> MakeSound(SoundType type, const std::string& name, float volume = 0.75f) {
    auto sound = std::make_shared<Sound>();
    sound->type = type;
    sound->name = name;
    sound->clip = Constant(name);
    sound->volume = volume;
    return sound;
  }
  static std::shared_ptr<Music> MakeMusic(MusicType type, const std::string& name, double seconds = 1.0) {
    auto music = std::make_shared<Music>();
    music->type = type;
    music->name = name;
    music->clip = Constant(name, seconds);
    return music;
  }

  /// Creates the system on an object of its own with its fields set first.
  template <class T, class Configure>
  static T* MakeSystem(Configure configure) {
    GameObject* object = GameObject::Create(ClassRegistry::Of<T>().shortName);
    object->SetActive(false);
    T* system = object->AddComponent<T>();
    configure(*system);
    object->SetActive(true);
    return system;
  }
  SoundSystem* MakeSoundSystem(std::vector<std::shared_ptr<Sound>> sounds = {}) {
    return MakeSystem<SoundSystem>([&](SoundSystem& system) {
      system.soundMixerGroup = soundGroup;
      system.uiSounds = std::move(sounds);
    });
  }
  MusicSystem* MakeMusicSystem(std::vector<std::shared_ptr<Music>> tracks = {}) {
    return MakeSystem<MusicSystem>([&](MusicSystem& system) {
      system.musicMixerGroup = musicGroup;
      system.musicList = std::move(tracks);
    });
  }

  static GameObject* MakeMainCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MAINCamera");
    object->GetTransform()->SetPosition({0, 5, -10});
    object->AddComponent<Camera>();
    return object;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
  /// The loudest sample mixed during the next frame.
  float PeakOfNextFrame() {
    peak = 0.0f;
    Frames(1);
    return peak;
  }
  AudioSystem& Audio() { return game->world.Module<AudioSystem>(); }
  /// Saves through the save system (as on pause) and starts a new run on the same data.
  void SaveAndRestart() {
    game->world.App().SetPaused(true);
    Restart();
    SetUpWorld();
  }

  std::shared_ptr<AudioMixerGroup> soundGroup = std::make_shared<AudioMixerGroup>("Sound");
  std::shared_ptr<AudioMixerGroup> musicGroup = std::make_shared<AudioMixerGroup>("Music");
  GameObject* mainCamera = nullptr;
  RecordingHaptics* haptics = nullptr;
  float peak = 0.0f;

 private:
  void SetUpWorld() {
    mainCamera = MakeMainCamera();
    Audio().outputTap = [this](std::span<const float> block) {
      for (float sample : block) peak = std::max(peak, std::abs(sample));
    };
    auto recording = std::make_unique<RecordingHaptics>();
    haptics = recording.get();
    Haptics::Current().SetBackend(std::move(recording));
  }
};

}  // namespace korvo::game::testing
