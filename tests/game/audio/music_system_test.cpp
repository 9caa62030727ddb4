// The music system: one track at a time, pause and resume of the same track,
// and the persistent switch that pauses and resumes it.
#include "game/audio/music_system.h"

#include <gtest/gtest.h>

#include "game/core/events/interface_events.h"
#include "tests/game/audio/audio_fixture.h"

namespace korvo::game::testing {
namespace {

// Checks the music system through the clip, playing state and time of its single source. The
// fixture builds the system with two tracks, and tests that restart build it again from the same
// tracks. Play, Pause, UnPause and the switch all act on that one source, so the clip it holds
// decides what a later resume can do. Each frame moves a playing track on by 0.1 s, which is what
// the time checks count.
class MusicSystemTest : public AudioTest {
 protected:
  // The member initialisers below run before this body, so both tracks exist when the list is
  // built.
  MusicSystemTest() { music = MakeMusicSystem({theme, boss}); }

  std::shared_ptr<Music> theme = MakeMusic(MusicType::None, "Theme");
  std::shared_ptr<Music> boss = MakeMusic(MusicType::Music1, "Boss");
  MusicSystem* music = nullptr;
};

TEST_F(MusicSystemTest, PlaysOneTrackPausesResumesAndStops) {
  AudioSource* source = music->AudioSource();
  ASSERT_NE(source, nullptr);
  music->Play("Theme", MusicType::Music1);  // the name wins over the type
  EXPECT_EQ(source->clip, theme->clip);
  Frames(3);
  // A blank name falls back to the type, and None finds Theme, which is already playing. Its time
  // therefore stays at 3 x 0.1 = 0.3 s and does not return to 0.
  music->Play("", MusicType::None);
  EXPECT_NEAR(source->Time(), 0.3, 1e-6) << "the track already playing is not restarted";

  music->Play("Boss", MusicType::None);
  EXPECT_EQ(source->clip, boss->clip) << "another track takes over at once";
  Frames(2);
  music->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // Paused frames must not count: two frames before the pause and one after the resume give 0.3 s,
  // where counting these three would give 0.6 s.
  Frames(3);
  music->UnPause("Theme", MusicType::None);
  EXPECT_FALSE(source->IsPlaying()) << "not the track the source holds";
  music->UnPause("", MusicType::Music1);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1);
  EXPECT_NEAR(source->Time(), 0.3, 1e-6) << "resumed where it stopped";

  music->Stop();
  EXPECT_FALSE(source->IsPlaying());
  // A stopped track cannot be resumed, and an unknown name starts nothing.
  music->UnPause("Boss", MusicType::None);
  music->Play("Missing", MusicType::None);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MusicSystemTest, TheSwitchPausesAndResumesOnlyTheFirstTrackOfTypeNone) {
  AudioSource* source = music->AudioSource();
  music->Play("Theme", MusicType::None);
  {
    Heard<MusicStatusChangedEvent> heard;
    EXPECT_FALSE(music->ChangeMusicStatus());
    EXPECT_FALSE(source->IsPlaying());
    // The refused call must also leave Theme loaded, because switching back on resumes the source
    // only if it holds the first track of type None.
    music->Play("Boss", MusicType::None);
    EXPECT_FALSE(source->IsPlaying()) << "music is off";
    EXPECT_TRUE(music->ChangeMusicStatus());
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(heard.records.size(), 2u);
    EXPECT_FALSE(heard.records[0].MusicStatus);
    EXPECT_TRUE(heard.records[1].MusicStatus);
  }

  // Boss has type Music1, so after off and on again the switch looks for Theme, finds another clip
  // loaded and leaves the source silent.
  music->Play("Boss", MusicType::None);
  music->ChangeMusicStatus();
  music->ChangeMusicStatus();
  EXPECT_FALSE(source->IsPlaying()) << "the first track of type None is not the one loaded";
  EXPECT_EQ(source->clip, boss->clip);

  music->ChangeMusicStatus();
  SaveAndRestart();
  music = MakeMusicSystem({theme, boss});
  EXPECT_FALSE(music->IsMusicEnabled());
  music->Play("Theme", MusicType::None);
  EXPECT_FALSE(music->AudioSource()->IsPlaying());
}

TEST_F(MusicSystemTest, SwitchingOnWithNothingLoadedStartsTheFirstTrackOfTypeNone) {
  // Saved off from the last run: the start-up's Play found music off and loaded nothing.
  music->ChangeMusicStatus();
  SaveAndRestart();
  // Boss comes first in the list here, so Theme can only be chosen by its type and not by its
  // position.
  music = MakeMusicSystem({boss, theme});
  music->Play("Theme", MusicType::None);
  AudioSource* source = music->AudioSource();
  ASSERT_EQ(source->clip, nullptr);
  EXPECT_TRUE(music->ChangeMusicStatus());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->clip, theme->clip);
}

TEST_F(MusicSystemTest, ATrackRepeatsOnlyWhenItAsksTo) {
  for (const bool loop : {false, true}) {
    // The track lasts two frames and the test runs four, so only a looping track is still playing
    // at the end.
    auto track = MakeMusic(MusicType::None, "Short", 0.2);
    track->loop = loop;
    music->musicList = {track};
    music->Stop();
    music->Play("Short", MusicType::None);
    Frames(4);
    EXPECT_EQ(music->AudioSource()->IsPlaying(), loop) << "loop " << loop;
  }
}

}  // namespace
}  // namespace korvo::game::testing
