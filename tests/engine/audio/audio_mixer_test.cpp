// The mixer as the audio callback runs it: no allocation, stale commands ignored.
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/counting_allocator.h"

namespace korvo {
namespace {

// Sends hand-built commands straight to an AudioMixer and pulls blocks with Mix on the test's own
// thread, with no World or device involved. A voice number and a generation together name one
// playback, and EndedGeneration tells which generation last ran out on a voice, 0 meaning none
// yet. The command carries only a pointer to the samples, so the vector passed in must outlive the
// mixing.
MixCommand Start(int voice, uint32_t generation, const std::vector<float>& data, int channels,
                 bool loop = false) {
  MixCommand command;
  command.type = MixCommandType::Start;
  command.voice = static_cast<uint16_t>(voice);
  command.generation = generation;
  command.data = data.data();
  // Samples are interleaved, so 96000 floats in two channels make 48000 frames.
  command.frames = static_cast<uint32_t>(data.size() / static_cast<size_t>(channels));
  command.channels = static_cast<uint8_t>(channels);
  command.flag = loop;
  command.gainLeft = command.gainRight = 1.0f;
  return command;
}

TEST(AudioMixer, MixingAndCommandsAllocateNothing) {
  std::vector<float> stereo(48000 * 2, 0.01f);
  std::vector<float> mono(480, 0.02f);
  std::vector<float> out(512 * 2);
  AudioMixer mixer;
  // The buffers are created before the scope opens, so only the mixer's own work is counted.
  testing::AllocationScope scope;
  for (int v = 0; v < 16; ++v)
    ASSERT_TRUE(mixer.Send(Start(v, 1, v % 2 ? mono : stereo, v % 2 ? 1 : 2, v == 3)));
  MixCommand pitch;
  pitch.type = MixCommandType::SetStep;
  pitch.voice = 2;
  pitch.generation = 1;
  pitch.step = 1.37;
  mixer.Send(pitch);
  // Ten blocks make 5120 frames: past the end of the mono clip, but far from the end of the stereo
  // one, even for voice 2, which reads about 7014 frames at step 1.37.
  for (int block = 0; block < 10; ++block) mixer.Mix(out.data(), 512);
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(mixer.EndedGeneration(1), 1u) << "a 10 ms mono clip ended within 100 ms";
  EXPECT_EQ(mixer.EndedGeneration(0), 0u);
  EXPECT_EQ(mixer.EndedGeneration(3), 0u) << "the looping one goes on";
}

TEST(AudioMixer, IgnoresCommandsForAnEarlierGenerationAndClipsTheSum) {
  std::vector<float> loud(1000 * 2, 0.7f);
  std::vector<float> out(100 * 2);
  AudioMixer mixer;
  mixer.Send(Start(0, 5, loud, 2));
  mixer.Send(Start(1, 1, loud, 2));
  MixCommand stale;
  stale.type = MixCommandType::Stop;
  stale.voice = 0;
  // Voice 0 plays generation 5, so a stop for generation 4 must not touch it. Had it worked, the
  // first sample would be 0.7 from voice 1 alone.
  stale.generation = 4;
  mixer.Send(stale);
  mixer.Mix(out.data(), 100);
  EXPECT_EQ(out[0], 1.0f) << "0.7 + 0.7 is clipped to full scale";
  EXPECT_EQ(mixer.EndedGeneration(0), 0u);
  EXPECT_EQ(mixer.PositionFrames(0), 100u);
}

TEST(AudioMixer, AppliesEachChannelsGainOnEveryFrameOfAnOddBlock) {
  std::vector<float> stereo, mono;
  // The two channels differ in sign and slope and change with every frame, so a swapped channel or
  // an offset of one frame shows up.
  for (int i = 0; i < 11; ++i) {
    stereo.push_back(0.01f * static_cast<float>(i));
    stereo.push_back(-0.02f * static_cast<float>(i));
    mono.push_back(0.03f * static_cast<float>(i));
  }
  for (int channels : {1, 2}) {
    AudioMixer mixer;
    MixCommand start = Start(0, 1, channels == 2 ? stereo : mono, channels);
    start.gainLeft = 0.5f;
    start.gainRight = 2.0f;
    mixer.Send(start);
    std::vector<float> out(7 * 2);
    mixer.Mix(out.data(), 7);
    mixer.Mix(out.data(), 7);  // frames 7..10, then the clip ends
    // The second call overwrites the buffer. Of 11 frames 7 are already played, so 4 remain in
    // output frames 0 to 3, and out[8] is the left sample of the first frame after the end.
    for (int frame = 0; frame < 4; ++frame) {
      const int at = frame + 7;
      const float left = channels == 2 ? stereo[2 * at] : mono[at];
      const float right = channels == 2 ? stereo[2 * at + 1] : mono[at];
      EXPECT_FLOAT_EQ(out[2 * frame], left * 0.5f) << channels << " channels, frame " << at;
      EXPECT_FLOAT_EQ(out[2 * frame + 1], right * 2.0f) << channels << " channels, frame " << at;
    }
    EXPECT_EQ(out[8], 0.0f) << "silence after the end";
    EXPECT_EQ(mixer.EndedGeneration(0), 1u);
  }
}

}  // namespace
}  // namespace korvo
