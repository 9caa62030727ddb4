// Decoding WAV bytes of every supported layout, and refusing damaged ones.
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "tests/engine/audio/wav_builder.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedErrors;

// Runs WAV bytes built in memory through ReadWav and checks the decoded floats, which span -1 to
// 1, or the reason given for a refusal. A refused file must leave no samples behind. The last test
// goes through real files and AudioClip, which adds resampling, a name taken from the file and a
// limit on length, and which reports failures as a null clip plus a logged error.
TEST(WavReader, DecodesEveryIntegerAndFloatLayout) {
  struct Case {
    const char* name;
    uint16_t format;
    uint16_t bits;
    std::vector<uint8_t> sampleBytes;  // two samples: full negative and half positive
    bool extensible;
  } cases[] = {
      {"8-bit", 1, 8, {0x00, 0xC0}, false},
      {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, false},
      {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, false},
      {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40}, false},
      {"float", 3, 32, {0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x3F}, false},
      {"extensible 16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, true},
  };
  for (const Case& c : cases) {
    // The same two samples make two mono frames or one stereo frame, so the sample count is 2
    // either way.
    for (uint16_t channels : {uint16_t{1}, uint16_t{2}}) {
      const auto bytes = testing::BuildWav(c.format, channels, 22050, c.bits, c.sampleBytes, c.extensible);
      WavData wav;
      std::string error;
      ASSERT_TRUE(ReadWav(bytes, wav, error)) << c.name << ": " << error;
      EXPECT_EQ(wav.channels, channels) << c.name;
      EXPECT_EQ(wav.sampleRate, 22050) << c.name;
      ASSERT_EQ(wav.samples.size(), 2u) << c.name;
      EXPECT_NEAR(wav.samples[0], -1.0f, 1e-6f) << c.name;
      EXPECT_NEAR(wav.samples[1], 0.5f, 1e-6f) << c.name;
    }
  }
}

TEST(WavReader, RefusesDamagedAndUnsupportedFilesWithAReason) {
  const std::vector<uint8_t> pcm16{0x00, 0x80, 0x00, 0x40};
  auto good = testing::BuildWav(1, 1, 8000, 16, pcm16);
  auto truncated = good;
  // The data chunk header still announces 4 bytes, but only 3 follow.
  truncated.resize(truncated.size() - 1);
  auto noData = testing::BuildWav(1, 1, 8000, 16, {});
  // With no samples, the last 8 bytes are just the chunk's tag and its zero size; what remains
  // ends after the format chunk.
  noData.resize(noData.size() - 8);  // drop the data chunk header
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"not RIFF", std::vector<uint8_t>(64, 'x'), "not a RIFF/WAVE"},
      {"truncated data", truncated, "claims"},
      {"no data chunk", noData, "no data chunk"},
      {"compressed", testing::BuildWav(2, 1, 8000, 4, pcm16), "unsupported sample format 2"},
      {"12-bit", testing::BuildWav(1, 1, 8000, 12, pcm16), "12 bits"},
      {"64-bit float", testing::BuildWav(3, 1, 8000, 64, std::vector<uint8_t>(16)), "64 bits"},
      {"six channels", testing::BuildWav(1, 6, 8000, 16, std::vector<uint8_t>(12)), "channel count 6"},
      {"zero rate", testing::BuildWav(1, 1, 0, 16, pcm16), "sample rate 0"},
      {"1 Hz", testing::BuildWav(1, 1, 1, 16, pcm16), "sample rate 1"},
  };
  // The reason only has to appear somewhere in the error. The 1 Hz case shows that a rate can be
  // refused for being too low, not just for being zero.
  for (const Case& c : cases) {
    WavData wav;
    std::string error;
    EXPECT_FALSE(ReadWav(c.bytes, wav, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(wav.samples.empty()) << c.name;
  }
}

TEST(AudioClip, LoadsWavResampledToTheMixRateAndNamesBadFiles) {
  const auto dir = std::filesystem::temp_directory_path() / ("korvo_wav_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> samples(24000 * 2, 0);  // one second of 16-bit mono at 24 kHz
  const auto bytes = testing::BuildWav(1, 1, 24000, 16, samples);
  // The temporary stream closes at the end of the statement, so LoadWav finds the whole file.
  std::ofstream((dir / "click.wav").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream((dir / "broken.wav").string(), std::ios::binary) << "RIFF....WAVEjunk";

  auto clip = AudioClip::LoadWav((dir / "click.wav").string());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "click");
  EXPECT_EQ(clip->Frequency(), kMixRate);
  // 24000 frames at 24 kHz become twice as many at the mix rate, while the length in seconds stays
  // the same.
  EXPECT_EQ(clip->Frames(), 48000u);
  EXPECT_DOUBLE_EQ(clip->Length(), 1.0);

  ExpectedErrors log;
  // An hour at 1000 Hz is only 3.6 million samples, but at 48 kHz it would grow 48 times, so the
  // limit has to apply before resampling.
  std::vector<float> hour(3600 * 1000, 0.0f);
  EXPECT_FALSE(AudioClip::Create("long", hour, 1, 1000)) << "refused before resampling to 172 million frames";
  EXPECT_TRUE(log.Contains(LogType::Error, "longer than"));
  // The text starts with RIFF and has WAVE in the right place, so it gets past the header check
  // and fails on what follows.
  EXPECT_FALSE(AudioClip::LoadWav((dir / "broken.wav").string()));
  EXPECT_TRUE(log.Contains(LogType::Error, "broken.wav"));
  EXPECT_FALSE(AudioClip::LoadWav((dir / "missing.wav").string()));
  EXPECT_TRUE(log.Contains(LogType::Error, "missing.wav"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvo
