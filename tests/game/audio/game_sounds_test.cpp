// The game's synthesized sounds and music: one sound per type, audible,
// short, and free of clicks at their ends; a repeating track of type None.
#include "content/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/audio/audio_fixture.h"

namespace korvo::game::testing {
namespace {

float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (float sample : clip.Samples()) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// Audible, never clipped, and starting and ending near silence so that no edge clicks.
void ExpectCleanClip(const std::shared_ptr<AudioClip>& clip, const std::string& what) {
  ASSERT_NE(clip, nullptr) << what;
  ASSERT_GT(clip->Frames(), 0u) << what;
  EXPECT_GT(Peak(*clip), 0.1f) << what;
  EXPECT_LE(Peak(*clip), 1.0f) << what;
  EXPECT_LT(std::abs(clip->Samples().front()), 0.02f) << what;
  EXPECT_LT(std::abs(clip->Samples().back()), 0.02f) << what;
}

class GameSoundsTest : public AudioTest {};

TEST_F(GameSoundsTest, EverySoundTypeHasOneShortCleanSound) {
  const content::GameAudio audio = content::MakeGameAudio();
  for (const SoundType type : {SoundType::ButtonClick, SoundType::ToggleButtonEnabled,
                               SoundType::ToggleButtonDisabled, SoundType::CurrencyUpdate}) {
    const auto count = std::count_if(audio.sounds.begin(), audio.sounds.end(),
                                     [type](const auto& sound) { return sound->TypeEnum() == type; });
    EXPECT_EQ(count, 1) << "type " << static_cast<int>(type);
  }
  ASSERT_NE(audio.FindSound(content::kMergeSoundName), nullptr);
  for (const auto& sound : audio.sounds) {
    ExpectCleanClip(sound->clip, sound->name);
    EXPECT_LE(sound->clip->Length(), 0.5) << sound->name;
  }

  // Wired into the sound system, a look-up by type plays the currency tick.
  SoundSystem* sounds = MakeSystem<SoundSystem>([&](SoundSystem& system) {
    system.soundMixerGroup = audio.soundMixerGroup;
    system.uiSounds = audio.sounds;
  });
  sounds->PlayUI(nullptr, "", SoundType::CurrencyUpdate);
  EXPECT_GT(PeakOfNextFrame(), 0.05f);
}

TEST_F(GameSoundsTest, TheMusicLoopIsACleanRepeatingTrackOfTypeNone) {
  const content::GameAudio audio = content::MakeGameAudio();
  ASSERT_EQ(audio.music.size(), 1u);
  const Music& loop = *audio.music.front();
  ExpectCleanClip(loop.clip, loop.name);
  EXPECT_GE(loop.clip->Length(), 2.0);
  EXPECT_TRUE(loop.loop);
  EXPECT_EQ(loop.type, MusicType::None) << "switching music back on resumes the first track of type None";
  EXPECT_EQ(audio.soundMixerGroup->Name(), "Sound");
  EXPECT_EQ(audio.musicMixerGroup->Name(), "Music");
}

}  // namespace
}  // namespace korvo::game::testing
