// Haptic presets through the replaceable back end.
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/controller_rumble.h"
#include "engine/world/application.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

// Tests the haptics calls against a recording back end, and the preset table by itself. Play
// passes a preset on only while the back end reports support and the number is a known one; an
// unknown number gives a warning. Tests that use Haptics::Current() make a World first.
TEST(Haptics, PlaysPresetsOnlyWhenSupported) {
  World world;
  auto recorder = std::make_unique<RecordingHaptics>(true);
  // SetBackend takes over the unique_ptr, so this raw pointer is the test's only way to reach the
  // recorder afterwards.
  RecordingHaptics* record = recorder.get();
  Haptics::Current().SetBackend(std::move(recorder));
  EXPECT_TRUE(Haptics::Current().IsSupported());
  Haptics::Current().Play(HapticPreset::Success);
  Haptics::Current().Play(HapticPreset::HeavyImpact);
  // Support is asked for at each Play, not remembered from SetBackend, so flipping the field is
  // enough.
  record->supported = false;
  Haptics::Current().Play(HapticPreset::Failure);
  EXPECT_EQ(record->played, (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::HeavyImpact}));

  LogCapture log;
  record->supported = true;
  // The presets run from 0 to 6, so 7 is the first number past the end.
  Haptics::Current().Play(static_cast<HapticPreset>(7));
  EXPECT_TRUE(log.Contains(LogType::Warning, "unknown preset 7"));
  EXPECT_EQ(record->played.size(), 2u);
}

TEST(Haptics, PresetNumbersNamesAndPatterns) {
  const std::pair<HapticPreset, const char*> presets[] = {
      {HapticPreset::Selection, "Selection"},     {HapticPreset::Success, "Success"},
      {HapticPreset::Warning, "Warning"},         {HapticPreset::Failure, "Failure"},
      {HapticPreset::LightImpact, "LightImpact"}, {HapticPreset::MediumImpact, "MediumImpact"},
      {HapticPreset::HeavyImpact, "HeavyImpact"}};
  for (int i = 0; i < 7; ++i) {
    // Pins each number to its place in the table, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(presets[i].first), i);
    EXPECT_EQ(HapticPresetName(presets[i].first), presets[i].second);
    EXPECT_GT(RumblePatternOf(presets[i].first)[0].durationMs, 0) << presets[i].second;
  }
}

TEST(Haptics, DesktopRumbleIsUnsupportedHeadless) {
  World world;
  world.App().SetHeadless(true);
  EXPECT_FALSE(Haptics::Current().IsSupported());
  Haptics::Current().Play(HapticPreset::Selection);  // quietly ignored
  world.Frame(0.1);
}

}  // namespace
}  // namespace korvo
