// The sound system: catalogue look-up, one-shot UI sounds, the persistent
// switch, the static sources under the main camera, and the sound components.
#include "game/audio/sound_system.h"

#include <gtest/gtest.h>

#include "game/audio/music_system.h"
#include "game/audio/sound_component.h"
#include "game/audio/ui_sound_component.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/interface_events.h"
#include "tests/game/audio/audio_fixture.h"

namespace korvo::game::testing {
namespace {

// Checks the sound system, the sources of both audio systems and the two sound components, mostly
// by effect: the peak of the next frame, the number of active voices and the state of the sources.
// PlayUI takes a sound directly or looks one up in the catalogue, and plays it as a one-shot. A
// SoundComponent plays its own list on its object's source but still obeys the system's switch.
// The systems' sources hang under the main camera, so replacing that camera either destroys them
// or, when the level events are sent around it, moves them.
class SoundSystemTest : public AudioTest {};

TEST_F(SoundSystemTest, PlayUILooksUpByTypeForABlankNameAndOtherwiseByExactName) {
  // Each sound plays at its own volume, so the loudness of a frame tells which one played.
  const std::vector<std::shared_ptr<Sound>> catalogue{
      MakeSound(SoundType::ButtonClick, "Click", 0.2f),     MakeSound(SoundType::ButtonClick, "Click2", 0.4f),
      MakeSound(SoundType::CurrencyUpdate, "Tick", 0.6f),   nullptr,
      MakeSound(SoundType::CurrencyUpdate, " Tick ", 0.8f),
  };
  SoundSystem* sounds = MakeSoundSystem(catalogue);
  // The levels are measured by playing each sound once directly, so the comparison does not depend
  // on how the mix scales a volume.
  std::vector<std::pair<std::string, float>> loudness;
  for (const auto& sound : catalogue) {
    // Only this loop skips the empty entry. The catalogue keeps it, and the look-up of " Tick "
    // has to get past it, because that sound comes after it.
    if (!sound) continue;
    sounds->PlayUI(sound.get());
    loudness.emplace_back(sound->name, PeakOfNextFrame());
  }
  // A null sound forces the look-up. Rendering one frame per call gives each case its own peak to
  // compare with the measured levels.
  const auto played = [&](std::string_view lookedUp, SoundType type) -> std::string {
    sounds->PlayUI(nullptr, lookedUp, type);
    const float heard = PeakOfNextFrame();
    if (heard == 0.0f) return "nothing";
    for (const auto& [name, level] : loudness)
      if (std::abs(heard - level) < 1e-4f) return name;
    return "an unknown mix";
  };

  struct Case {
    std::string_view name;
    SoundType type;
    std::string expected;
  };
  const Case cases[] = {
      {"", SoundType::ButtonClick, "Click"},              // first of the type, in list order
      {" \t\n", SoundType::CurrencyUpdate, "Tick"},       // white space counts as no name
      {"\u3000\u00A0", SoundType::ButtonClick, "Click"},  // so does Unicode white space
      {"Click2", SoundType::CurrencyUpdate, "Click2"},    // a name wins over the type
      {" Tick ", SoundType::None, " Tick "},              // and is compared as it stands
      {"click", SoundType::ButtonClick, "nothing"},       // exactly: case matters
      {"", SoundType::ToggleButtonEnabled, "nothing"},    // no sound of the type
      {"Missing", SoundType::ButtonClick, "nothing"},     // no sound of the name
  };
  for (const Case& c : cases) EXPECT_EQ(played(c.name, c.type), c.expected) << "name '" << c.name << "'";
}

TEST_F(SoundSystemTest, QuickUISoundsOverlapAndLeaveTheSourceAlone) {
  auto click = MakeSound(SoundType::ButtonClick, "Click", 0.5f);
  // Volume and pitch both differ from the source's 1.0, so the checks below would notice if a
  // one-shot wrote its settings into the source.
  click->pitch = 2.0f;
  SoundSystem* sounds = MakeSoundSystem({click});
  sounds->PlayUI(nullptr, "", SoundType::ButtonClick);
  sounds->PlayUI(nullptr, "", SoundType::ButtonClick);
  EXPECT_EQ(Audio().ActiveVoiceCount(), 2) << "a second one-shot does not cut the first off";
  AudioSource* source = sounds->AudioSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, nullptr);
  EXPECT_EQ(source->volume, 1.0f);
  EXPECT_EQ(source->pitch, 1.0f);

  // A sound without a clip plays nothing, silently.
  auto silent = MakeSound(SoundType::ButtonClick, "Silent");
  silent->clip = nullptr;
  // Lets both clicks run out, so that the voice count below starts from zero.
  Frames(2);
  // Cleared just before the call, so that any entry found afterwards comes from playing the sound
  // without a clip.
  log.Clear();
  sounds->PlayUI(silent.get());
  EXPECT_EQ(Audio().ActiveVoiceCount(), 0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundSystemTest, SwitchingSoundOffSilencesPlayAndSurvivesARestart) {
  auto click = MakeSound(SoundType::ButtonClick, "Click");
  SoundSystem* sounds = MakeSoundSystem({click});
  EXPECT_TRUE(sounds->IsSoundEnabled()) << "on by default";
  {
    Heard<SoundStatusChangedEvent> heard;
    EXPECT_FALSE(sounds->ChangeSoundStatus());
    ASSERT_EQ(heard.records.size(), 1u);
    EXPECT_FALSE(heard.records[0].SoundStatus);
  }
  SaveAndRestart();

  sounds = MakeSoundSystem({click});
  EXPECT_FALSE(sounds->IsSoundEnabled()) << "the stored choice wins over the default";
  // Both ways in are tried while sound is off: a sound handed over directly and one looked up by
  // name.
  sounds->PlayUI(click.get());
  sounds->PlayUI(nullptr, "Click", SoundType::None);
  EXPECT_EQ(PeakOfNextFrame(), 0.0f);

  Heard<SoundStatusChangedEvent> heard;
  EXPECT_TRUE(sounds->ChangeSoundStatus());
  ASSERT_EQ(heard.records.size(), 1u);
  EXPECT_TRUE(heard.records[0].SoundStatus);
  EXPECT_EQ(Audio().ActiveVoiceCount(), 0) << "switching on replays nothing";
  sounds->PlayUI(click.get());
  EXPECT_GT(PeakOfNextFrame(), 0.0f);
}

TEST_F(SoundSystemTest, EachSystemsSourceHangsUnderTheMainCamera) {
  Transform* camera = mainCamera->GetTransform();
  SoundSystem* sounds = MakeSoundSystem();
  MusicSystem* music = MakeMusicSystem();
  // What each system's source must look like. The group is compared by pointer, so it has to be
  // the fixture's own group and not an equal copy.
  struct Expected {
    AudioSource* source;
    const char* name;
    std::shared_ptr<AudioMixerGroup> group;
  };
  for (const Expected& e : {Expected{sounds->AudioSource(), "SoundAudioSource", soundGroup},
                            Expected{music->AudioSource(), "MusicAudioSource", musicGroup}}) {
    ASSERT_NE(e.source, nullptr) << e.name;
    Transform* transform = e.source->GetTransform();
    EXPECT_EQ(e.source->GetGameObject()->Name(), e.name);
    EXPECT_EQ(transform->Parent(), camera) << e.name;
    EXPECT_EQ(transform->LocalPosition(), glm::vec3(0.0f)) << e.name;
    EXPECT_EQ(e.source->outputAudioMixerGroup, e.group) << e.name;
    EXPECT_FALSE(e.source->playOnCreated) << e.name;
  }
}

TEST_F(SoundSystemTest, ASourceLostWithItsCameraIsCreatedAgainUnderTheNextOne) {
  // The game scene, and its camera, is replaced on every level load.
  auto click = MakeSound(SoundType::ButtonClick, "Click");
  SoundSystem* sounds = MakeSoundSystem({click});
  // The source is a child of the camera and is destroyed with it. The getter then returns null and
  // does not create a new one; the next PlayUI does.
  Object::DestroyImmediate(mainCamera);
  EXPECT_EQ(sounds->AudioSource(), nullptr);
  GameObject* nextCamera = MakeMainCamera();
  sounds->PlayUI(click.get());
  ASSERT_NE(sounds->AudioSource(), nullptr);
  EXPECT_EQ(sounds->AudioSource()->GetTransform()->Parent(), nextCamera->GetTransform());
  // A source created again must be routed to the sound group again, not merely placed under the
  // new camera.
  EXPECT_EQ(sounds->AudioSource()->outputAudioMixerGroup, soundGroup);
  EXPECT_GT(PeakOfNextFrame(), 0.0f);

  // Without any main camera the source stays at the scene's root and still plays.
  Object::DestroyImmediate(nextCamera);
  sounds->PlayUI(click.get());
  ASSERT_NE(sounds->AudioSource(), nullptr);
  EXPECT_EQ(sounds->AudioSource()->GetTransform()->Parent(), nullptr);
  EXPECT_GT(PeakOfNextFrame(), 0.0f);
}

TEST_F(SoundSystemTest, ASourceMadeBeforeAnyCameraMovesUnderItAndOutlivesItsReplacement) {
  // The boot scene's systems start before the game scene brings the main camera.
  Object::DestroyImmediate(mainCamera);
  // At 30 s the track cannot end during the few frames of this test, so a silent source would mean
  // it was stopped or lost.
  auto track = MakeMusic(MusicType::None, "Loop", 30.0);
  MusicSystem* music = MakeMusicSystem({track});
  music->Play("Loop", MusicType::None);
  AudioSource* source = music->AudioSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetTransform()->Parent(), nullptr);

  GameObject* camera = MakeMainCamera();
  // The event goes out once the camera exists, since handling it is what moves the source under
  // the main camera.
  LevelLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(source->GetTransform()->Parent(), camera->GetTransform());
  EXPECT_EQ(source->GetTransform()->LocalPosition(), glm::vec3(0.0f));
  Frames(3);

  // The next level load replaces the game scene and its camera.
  LevelUnloadedEvent::Create().Send();
  // The camera goes only after LevelUnloadedEvent, on which the source leaves it. In the other
  // order the source would be destroyed as its child, and the music with it.
  Object::DestroyImmediate(camera);
  // The pointer is compared, so a source created anew would not pass.
  ASSERT_EQ(music->AudioSource(), source) << "the source stepped out before its camera went";
  GameObject* next = MakeMainCamera();
  LevelLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(source->GetTransform()->Parent(), next->GetTransform());
  EXPECT_TRUE(source->IsPlaying());
  // Three frames ran before the unload and none since, so the time is 3 x 0.1 = 0.3 s; a restarted
  // track would read 0.
  EXPECT_NEAR(source->Time(), 0.3, 1e-6) << "the track went on, it did not start again";
}

// Tests of the components share a helper that creates a fresh "Speaker" object and returns its
// component, or null if the component removed itself on activation.
class SoundComponentTest : public AudioTest {
 protected:
  /// An object with the component, wired before it becomes active.
  SoundComponent* MakeComponent(std::vector<std::shared_ptr<Sound>> list,
                                std::shared_ptr<AudioableData> data = nullptr, bool withOwnSource = false) {
    GameObject* object = GameObject::Create("Speaker");
    // Kept inactive while it is wired, because the component reads its list on activation and
    // removes itself if the list is empty.
    object->SetActive(false);
    // Added before activation, so the component finds this source and has no need to make its own.
    if (withOwnSource) object->AddComponent<AudioSource>();
    auto* component = object->AddComponent<SoundComponent>();
    component->sounds = std::move(list);
    component->audioableData = std::move(data);
    object->SetActive(true);
    // Looked up again because activation may have removed the component, in which case the pointer
    // above must not be used.
    return object->GetComponent<SoundComponent>();
  }
};

TEST_F(SoundComponentTest, WithoutSoundsItSaysSoAndRemovesItself) {
  MakeSoundSystem();
  EXPECT_EQ(MakeComponent({}), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Info, "Speaker has no sound"));
  // The object itself stays and can still be found; only the component goes, and it leaves no
  // source behind.
  EXPECT_EQ(GameObject::Find("Speaker")->GetComponent<AudioSource>(), nullptr);
}

TEST_F(SoundComponentTest, ConfiguresTheObjectsOwnSourceFromItsSettings) {
  MakeSoundSystem();
  auto data = std::make_shared<AudioableData>();
  data->priority = 10;
  data->volume = 0.5f;
  data->pitch = 1.5f;
  data->stereoPan = -0.25f;
  data->reverbZoneMix = 0.75f;
  data->threeDSoundSettings.dopplerLevel = 0.5f;
  data->threeDSoundSettings.spread = 90.0f;
  data->threeDSoundSettings.distanceMin = 2.0f;
  data->threeDSoundSettings.distanceMax = 40.0f;
  auto hit = MakeSound(SoundType::None, "Hit");
  SoundComponent* component = MakeComponent({hit, MakeSound(SoundType::ButtonClick, "Click")}, data, true);
  ASSERT_NE(component, nullptr);

  std::vector<AudioSource*> sources;
  component->GetGameObject()->GetComponents(sources);
  ASSERT_EQ(sources.size(), 1u) << "the object's own source is used";
  const AudioSource& source = *sources[0];
  EXPECT_EQ(component->AudioSource(), &source);
  EXPECT_EQ(source.outputAudioMixerGroup, soundGroup);
  EXPECT_FALSE(source.playOnCreated);
  EXPECT_EQ(source.clip, hit->clip) << "the first sound's clip";
  EXPECT_EQ(source.priority, 10);
  EXPECT_EQ(source.volume, 0.5f);
  EXPECT_EQ(source.pitch, 1.5f);
  EXPECT_EQ(source.panStereo, -0.25f);
  // No value set in this test supplies the blend; it must be 1 for the distance settings and the
  // rolloff curve to take full effect.
  EXPECT_EQ(source.spatialBlend, 1.0f);
  EXPECT_EQ(source.reverbZoneMix, 0.75f);
  EXPECT_EQ(source.dopplerLevel, 0.5f);
  EXPECT_EQ(source.spread, 90.0f);
  EXPECT_EQ(source.minDistance, 2.0f);
  EXPECT_EQ(source.maxDistance, 40.0f);
  EXPECT_EQ(source.rolloffMode, AudioRolloffMode::Custom);
  const RolloffCurve& curve = source.GetCustomCurve();
  // Two keys take the level from full at 0 down to silence at 1.
  EXPECT_EQ(curve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
}

TEST_F(SoundComponentTest, PlaysItsSoundsByTypeOnItsOwnSource) {
  SoundSystem* system = MakeSoundSystem();
  auto hit = MakeSound(SoundType::None, "Hit", 0.2f);
  auto click = MakeSound(SoundType::ButtonClick, "Click", 0.9f);
  SoundComponent* component = MakeComponent({hit, click});
  AudioSource* source = component->AudioSource();
  source->volume = 0.5f;

  // The source's own clip restarts at the source's volume while it is idle...
  component->Play(SoundType::None);
  EXPECT_TRUE(source->IsPlaying());
  // This is the own clip at the source's volume of 0.5; Hit's volume of 0.2 plays no part in it.
  const float ownClip = PeakOfNextFrame();
  EXPECT_GT(ownClip, 0.0f);
  // ...other sounds play once on top, at their own volume.
  component->Play(SoundType::ButtonClick);
  EXPECT_EQ(source->clip, hit->clip);
  // Both volumes multiply. If a clip at full volume peaks at P, the own clip gives 0.5 P and Click
  // gives 0.5 x 0.9 P = 0.45 P, which is 0.9 of the first.
  EXPECT_NEAR(PeakOfNextFrame(), ownClip * 0.9f, 1e-4f) << "scaled by the source's volume too";
  component->Play(SoundType::CurrencyUpdate);  // none of the type
  EXPECT_EQ(Audio().ActiveVoiceCount(), 0);

  // Switches the system off while the component stays as it is; the component's own clip and its
  // one-shots must both fall silent.
  system->ChangeSoundStatus();
  component->Play(SoundType::None);
  component->Play(SoundType::ButtonClick);
  system->Play(nullptr, click.get());
  EXPECT_EQ(Audio().ActiveVoiceCount(), 0) << "sound is off";
}

TEST_F(SoundComponentTest, AUiSoundPlaysOnClickAndWarnsWithoutASound) {
  MakeSoundSystem();
  GameObject* button = GameObject::Create("PlayButton");
  auto* component = button->AddComponent<UiSoundComponent>();
  component->OnPointerClick({});
  EXPECT_TRUE(log.Contains(LogType::Warning, "Sound has not been assigned to the PlayButton"));
  EXPECT_EQ(Audio().ActiveVoiceCount(), 0);

  // Assigned after the failed click, so the component has to read its sound on each click and not
  // only at the start.
  component->sound = MakeSound(SoundType::ButtonClick, "Click");
  component->OnPointerClick({});
  component->OnPointerClick({});
  // No frame runs between the clicks, so two voices mean that the second click did not cut the
  // first off.
  EXPECT_EQ(Audio().ActiveVoiceCount(), 2);
}

}  // namespace
}  // namespace korvo::game::testing
