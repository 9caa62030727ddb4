// Playback through sources, as the frame-driven mixer advances it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Plays clips through an AudioSource in a World whose mixer is pulled by the frames themselves, so
// playback time follows the frame count exactly. The fixture's output tap sees the mixed blocks
// and keeps the loudest sample, which lets tests check what is heard as well as position and voice
// count. Calls such as Play and Stop show in IsPlaying at once, while changes to a playing voice
// are heard after a frame. The last test checks the rolloff curve alone.
constexpr double kFrame = 0.01;  // seconds per test frame

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    world.SetFixedFrameTime(kFrame);
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Tests start playback themselves, so the source must not begin on its own.
    source->playOnCreated = false;
    audio.outputTap = [this](std::span<const float> block) {
      for (float sample : block) peak = std::max(peak, std::abs(sample));
    };
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
  /// The loudest sample heard during the next frame.
  float PeakOfNextFrame() {
    // Cleared first, so that louder samples from earlier frames don't count.
    peak = 0.0f;
    Frames(1);
    return peak;
  }
  static std::shared_ptr<AudioClip> Constant(double seconds, float level = 0.5f) {
    // A constant level has no peaks or phase: the expected output is simply the level times the
    // gains, summed over the voices.
    return AudioClip::Synthesize("constant", seconds, 1, [level](double) { return level; });
  }

  World world;
  AudioSystem& audio = world.Module<AudioSystem>();
  AudioSource* source = nullptr;
  float peak = 0.0f;
};

TEST_F(AudioSourceTest, HeadlessPlaybackFollowsTheClock) {
  ASSERT_EQ(audio.Output(), AudioOutput::Pull);
  source->clip = Constant(0.1);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Frames(9);
  EXPECT_TRUE(source->IsPlaying()) << "90 ms of a 100 ms clip";
  EXPECT_NEAR(source->Time(), 0.09, 1e-9);
  // The tenth frame reaches 100 ms, the exact length of the clip, and the voice is freed within
  // that same frame.
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio.ActiveVoiceCount(), 0);

  source->pitch = 2.0f;
  source->Play();
  Frames(5);
  EXPECT_FALSE(source->IsPlaying()) << "double speed ends in half the time";

  source->pitch = 1.0f;
  source->loop = true;
  source->Play();
  // 250 ms of a 100 ms clip is two full rounds plus 50 ms, which is the position expected below.
  Frames(25);
  EXPECT_TRUE(source->IsPlaying()) << "a looping clip goes on";
  EXPECT_NEAR(source->Time(), 0.05, 1e-9);
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestarts) {
  source->clip = Constant(1.0, 0.1f);
  source->Play();
  Frames(30);
  source->PlayOneShot(Constant(0.5, 0.1f));
  // A volume scale above 1 amplifies: 0.1 times 2 adds 0.2 to the sum.
  source->PlayOneShot(Constant(0.5, 0.1f), 2.0f);
  EXPECT_EQ(audio.ActiveVoiceCount(), 3);
  EXPECT_NEAR(PeakOfNextFrame(), 0.1f + 0.1f + 0.2f, 1e-5f) << "all three voices sound together";

  source->Play();  // restarts the clip, leaves the one-shots alone
  Frames(1);
  // One frame, not 0.32 s: Play went back to the start and reused the source's own voice, so the
  // count stays at three.
  EXPECT_NEAR(source->Time(), kFrame, 1e-9);
  EXPECT_EQ(audio.ActiveVoiceCount(), 3);
  // The one-shots have now run for 52 frames, 520 ms of their 500 ms, while the restarted clip is
  // at 0.51 s of 1 s.
  Frames(50);
  EXPECT_EQ(audio.ActiveVoiceCount(), 1) << "the one-shots ended on their own";
  EXPECT_TRUE(source->IsPlaying());

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  Frames(1);
  EXPECT_EQ(audio.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePosition) {
  source->clip = Constant(1.0);
  source->Play();
  source->PlayOneShot(Constant(1.0));
  Frames(20);
  // Pausing silences the one-shot along with the main clip; otherwise the peak below would not be
  // zero.
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(PeakOfNextFrame(), 0.0f) << "paused voices are silent";
  Frames(30);
  // 31 frames have passed since the pause, but the position is still that of the 20 frames before
  // it.
  EXPECT_NEAR(source->Time(), 0.20, 1e-9);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Frames(10);
  EXPECT_NEAR(source->Time(), 0.30, 1e-9);
  EXPECT_EQ(audio.ActiveVoiceCount(), 2);
}

TEST_F(AudioSourceTest, MixerGroupVolumeAndMuteApplyToPlayingVoices) {
  auto group = std::make_shared<AudioMixerGroup>("Sound");
  source->outputAudioMixerGroup = group;
  source->clip = Constant(1.0, 0.8f);
  source->volume = 0.5f;
  source->Play();
  // Clip level times source volume: 0.8 times 0.5. Halving the group volume below brings it to
  // 0.2.
  EXPECT_NEAR(PeakOfNextFrame(), 0.4f, 1e-5f);
  group->volume = 0.5f;
  Frames(1);  // the change reaches the mixer at the start of the next frame
  EXPECT_NEAR(PeakOfNextFrame(), 0.2f, 1e-5f);
  group->mute = true;
  Frames(1);
  EXPECT_EQ(PeakOfNextFrame(), 0.0f);
  EXPECT_TRUE(source->IsPlaying()) << "a muted voice still plays on";
}

TEST_F(AudioSourceTest, PanMovesAMonoClipBetweenChannels) {
  float left = 0.0f, right = 0.0f;
  // Replaces the fixture's tap, so peak is not updated in this test. Samples are interleaved:
  // index 0 is left and index 1 is right.
  audio.outputTap = [&](std::span<const float> block) {
    left = std::max(left, block[0]);
    right = std::max(right, block[1]);
  };
  source->clip = Constant(1.0, 0.5f);
  source->panStereo = -0.5f;
  source->Play();
  Frames(2);
  EXPECT_NEAR(left, 0.5f, 1e-5f);
  // Panning left by 0.5 keeps the left channel at full level and scales the right one by 1 - 0.5,
  // so 0.5 becomes 0.25.
  EXPECT_NEAR(right, 0.25f, 1e-5f);
}

TEST_F(AudioSourceTest, LifecycleStopsAndStartsVoices) {
  LogCapture log;
  source->Play();
  EXPECT_TRUE(log.Contains(LogType::Warning, "no clip"));
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "no clip"));

  source->clip = Constant(1.0);
  source->Play();
  source->GetGameObject()->SetActive(false);
  EXPECT_FALSE(source->IsPlaying()) << "deactivating stops the source";
  // Play on an inactive object is refused with a warning and is not remembered for later.
  source->Play();
  EXPECT_TRUE(log.Contains(LogType::Warning, "disabled or inactive"));

  // Set while the object is still inactive, since activation is the moment at which the setting is
  // acted on.
  source->playOnCreated = true;
  source->GetGameObject()->SetActive(true);
  EXPECT_TRUE(source->IsPlaying()) << "play-when-created starts it on enable";
  // The source pointer dangles from here on; only the audio system may be asked.
  Object::DestroyImmediate(source->GetGameObject());
  Frames(1);
  EXPECT_EQ(audio.ActiveVoiceCount(), 0) << "destroying the source ends its voices";
}

TEST_F(AudioSourceTest, CopiesKeepEverySettingButNoVoices) {
  source->clip = Constant(1.0);
  source->volume = 0.3f;
  source->pitch = 1.5f;
  source->loop = true;
  source->priority = 12;
  source->spatialBlend = 1.0f;
  source->reverbZoneMix = 0.4f;
  source->dopplerLevel = 0.2f;
  source->spread = 90.0f;
  source->minDistance = 2.0f;
  source->maxDistance = 40.0f;
  source->rolloffMode = AudioRolloffMode::Custom;
  // The middle key gives 0.25 at 0.5, where a linear fall would give 0.5, so evaluating the copy
  // there proves that the custom curve came along.
  source->SetCustomCurve({{{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}});
  source->Play();
  auto* copy = GameObject::Instantiate(source);
  ASSERT_NE(copy, nullptr);
  // The original is playing, but voices are not copied, and playOnCreated is false in this
  // fixture, so the copy stays silent.
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_EQ(copy->clip, source->clip);
  EXPECT_EQ(copy->priority, 12);
  EXPECT_FLOAT_EQ(copy->spread, 90.0f);
  EXPECT_FLOAT_EQ(copy->maxDistance, 40.0f);
  EXPECT_EQ(copy->rolloffMode, AudioRolloffMode::Custom);
  EXPECT_EQ(copy->GetCustomCurve(), source->GetCustomCurve());
  EXPECT_FLOAT_EQ(copy->GetCustomCurve().Evaluate(0.5f), 0.25f);
}

TEST_F(AudioSourceTest, RunningOutOfVoicesWarnsOnceAFrameAndRecovers) {
  LogCapture log;
  auto clip = Constant(0.05);
  source->clip = clip;
  source->Play();
  // With the voice taken by Play, 11 requests exceed the limit. All fall in one frame, so they
  // share a single warning.
  for (int i = 0; i < kMaxVoices + 10; ++i) source->PlayOneShot(clip);
  EXPECT_EQ(audio.ActiveVoiceCount(), kMaxVoices);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  // 60 ms, enough for the 50 ms clips to end and give back their voices.
  Frames(6);
  EXPECT_EQ(audio.ActiveVoiceCount(), 0);
  source->PlayOneShot(clip);
  EXPECT_TRUE(source->IsPlaying()) << "voices are free again once the clips end";
}

TEST(RolloffCurve, DefaultFallsFromOneToZeroWithFlatEnds) {
  const RolloffCurve curve = RolloffCurve::FallingLinearly();
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
  // Inputs outside 0 to 1 take the value of the nearest end.
  EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 0.0f);
  EXPECT_LT(curve.Evaluate(0.1f), 1.0f);
  // A straight line would give 0.9 here; a cubic with flat ends gives 1 - 3 * 0.01 + 2 * 0.001 =
  // 0.972.
  EXPECT_GT(curve.Evaluate(0.1f), 0.9f) << "flat tangents ease out of the first key";
}

}  // namespace
}  // namespace korvo
