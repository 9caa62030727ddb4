// The app system's start-up settings and the settings asset.
#include "game/device/app_system.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/assets/asset_catalogue.h"
#include "engine/render/quality_settings.h"
#include "engine/tween/tweens.h"
#include "engine/world/application.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/app_settings.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;
using korvo::testing::PlaceAppSystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Starts without an app system, so that each test can place one with the settings and device facts
// it needs, and those are in force from its first initialisation.
class AppSystemTest : public SystemTest {
 protected:
  AppSystemTest() : SystemTest(/*withAppSystem=*/false) {}
  // The log filter is set through static calls and not through a test's own objects, so it is put
  // back here to keep a narrower level from carrying over into the next test.
  ~AppSystemTest() override { Log::SetFilter(LogType::Exception); }
};

// Thirty frames need both conditions at once: a single core and a width of at most 600. The rows
// at 600 and 601 fix the boundary, and the one with two cores at 540 shows that a small screen
// alone is not enough.
TEST(AppFrameRateRule, SingleCoreSmallScreensRunAtThirtyEverythingElseAtSixty) {
  const struct {
    DeviceFacts device;
    int expected;
  } table[] = {
      {{1, 540, ""}, 30}, {{1, 600, ""}, 30}, {{1, 601, ""}, 60},
      {{1, 720, ""}, 60}, {{2, 540, ""}, 60}, {{8, 1080, ""}, 60},
  };
  for (const auto& row : table)
    EXPECT_EQ(ChooseTargetFrameRate(row.device), row.expected)
        << row.device.processorCount << " cores, " << row.device.screenWidth << " px";
}

TEST_F(AppSystemTest, InitializeAppliesFrameRateQualityLogFilterTweensAndTouchHandling) {
  auto settings = std::make_shared<AppSettings>();
  settings->SetQualityLevel(AppQuality::Medium);
  settings->SetAppLogType(LogType::Warning);
  Log::SetFilter(LogType::Exception);  // Initialize must apply it again
  // Placing the system is enough to initialise it, so the settings must be complete before this
  // call. The checks below read the resulting global state.
  AppSystem* app = PlaceAppSystem(settings, DeviceFacts{1, 540, ""});
  EXPECT_EQ(Application::Current().TargetFrameRate(), 30);
  EXPECT_EQ(QualitySettings::Current().GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::Current().CurrentLevel().name, "Medium");
  EXPECT_EQ(Log::Filter(), LogType::Warning);
  // These are lower bounds because the tween module may already hold more room than the app system
  // asks for.
  EXPECT_GE(Tweens::Module().SlotCapacity(), 250u);
  EXPECT_GE(Tweens::Module().SequenceCapacity(), 100u);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER), "0");
  // The screen saver state belongs to SDL's video subsystem, so it is only asked for when that is
  // running. The hint above is checked either way.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  }

  app->SetFrameRate(45);
  EXPECT_EQ(Application::Current().TargetFrameRate(), 45);
}

// The renderer's name sets an upper limit, and the result is the lower of that limit and the
// authored level. Software rasterisers are limited to Low wherever their name appears in the text,
// and some mobile chips to Medium. The model counts and not just the family, since chips of one
// family appear here both with and without a limit.
TEST(AppQualityRule, TheDeviceOnlyEverLowersTheAuthoredLevel) {
  const struct {
    AppQuality authored;
    const char* renderer;
    AppQuality expected;
  } table[] = {
      {AppQuality::High, "llvmpipe (LLVM 15.0.6, 256 bits)", AppQuality::Low},
      {AppQuality::High, "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
       AppQuality::Low},
      {AppQuality::High, "Mali-G52 MC2", AppQuality::Medium},
      {AppQuality::High, "Adreno (TM) 308", AppQuality::Medium},
      {AppQuality::High, "PowerVR Rogue GE8320", AppQuality::Medium},
      {AppQuality::Low, "Mali-G52 MC2", AppQuality::Low},  // never raised
      {AppQuality::Medium, "llvmpipe", AppQuality::Low},
      {AppQuality::High, "Adreno (TM) 650", AppQuality::High},
      {AppQuality::High, "Mali-G78", AppQuality::High},
      {AppQuality::High, "Apple GPU", AppQuality::High},
      {AppQuality::Medium, "", AppQuality::Medium},  // unknown: trust the settings
  };
  for (const auto& row : table)
    EXPECT_EQ(ChooseQuality(row.authored, DeviceFacts{4, 1080, row.renderer}), row.expected)
        << row.renderer << " from " << AppQualityName(row.authored);
}

// Three sources are tried in order of strength. A forced level wins outright and may even raise
// the quality, as in the row authored Low and forced to High. Otherwise the device may lower the
// authored level, but only when the settings allow it; with that switch off, even a software
// rasteriser keeps High.
TEST_F(AppSystemTest, QualityIsLoweredOnSoftwareRasterisersUnlessTheSettingsOrThePlayerSayOtherwise) {
  const struct {
    AppQuality authored;
    bool chosenByDevice;
    const char* renderer;
    const char* forced;
    const char* expected;
  } table[] = {
      {AppQuality::High, true, "llvmpipe (LLVM 15.0.6, 256 bits)", "", "Low"},
      {AppQuality::Medium, true, "Google SwiftShader", "", "Low"},
      {AppQuality::High, true, "NVIDIA GeForce GTX 1060/PCIe/SSE2", "", "High"},
      {AppQuality::Medium, true, "", "", "Medium"},  // unknown renderer: trust the settings
      {AppQuality::High, false, "llvmpipe (LLVM 15.0.6, 256 bits)", "", "High"},
      {AppQuality::Low, true, "Mali-G78", "High", "High"},
      {AppQuality::High, true, "llvmpipe", "Medium", "Medium"},
  };
  AppSystem* app = PlaceAppSystem(std::make_shared<AppSettings>(), DeviceFacts{});
  for (const auto& row : table) {
    QualitySettings& quality = QualitySettings::Current();
    quality.forcedLevel = row.forced;
    app->appSettings->SetQualityLevel(row.authored);
    app->appSettings->SetQualityChosenByDevice(row.chosenByDevice);
    app->deviceOverride = DeviceFacts{4, 1080, row.renderer};
    // One app system serves all the rows, so the level has to be worked out again after each
    // change to the settings or the device.
    app->SetQuality();
    EXPECT_EQ(quality.CurrentLevel().name, row.expected) << row.renderer << ", forced '" << row.forced << "'";
  }
}

TEST_F(AppSystemTest, AForcedLevelThatDoesNotExistSelectsNone) {
  QualitySettings::Current().forcedLevel = "Ultra";
  PlaceAppSystem(std::make_shared<AppSettings>(), DeviceFacts{4, 1080, ""});
  // An unknown name does not fall back to the authored level: the index becomes -1, so code that
  // reads it must be ready for no level at all.
  EXPECT_EQ(QualitySettings::Current().GetQualityLevel(), -1);
}

TEST_F(AppSystemTest, WarningFilterDropsInformationButKeepsWarningsAndErrors) {
  auto settings = std::make_shared<AppSettings>();
  // The setter applies the filter at once. No app system is placed in this test, so nothing else
  // could make the message below disappear.
  settings->SetAppLogType(LogType::Warning);
  log.Clear();
  ExpectedErrors errors;
  Log::Info("dropped");
  Log::Warning("kept warning");
  Log::Error("kept error");
  EXPECT_FALSE(log.Contains("dropped"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "kept warning"));
  EXPECT_TRUE(log.Contains(LogType::Error, "kept error"));
}

TEST_F(AppSystemTest, SettingsDefaultsAndTheSaveFormatReadThrough) {
  AppSettings defaults;
  EXPECT_EQ(defaults.QualityLevel(), AppQuality::High);
  EXPECT_EQ(defaults.SaveFormat(), SaveFormat::JSON);
  EXPECT_EQ(defaults.AppLogType(), LogType::Exception);
  EXPECT_EQ(defaults.DevModeButtonText(), "Enable Dev Mode");
  defaults.Editor_SetDevModeButtonText();
  EXPECT_EQ(defaults.DevModeButtonText(), "Enable DEV MODE");

  for (SaveFormat format : {SaveFormat::Binary, SaveFormat::JSON}) {
    // Begins each pass with a fresh game, so that the app system of the previous pass cannot
    // answer for this one. Binary differs from the default, which makes that pass proof that the
    // setting is really read.
    Restart();
    auto settings = std::make_shared<AppSettings>();
    settings->SetSaveFormat(format);
    AppSystem* app = PlaceAppSystem(settings);
    EXPECT_EQ(app->SaveDataFormat(), format);
    EXPECT_EQ(Korvo::GetSystem<SaveSystem>()->DataFormat(), format) << "the app system names the format";
  }
}

TEST_F(AppSystemTest, MissingSettingsAssetLogsOnceAndUsesTheDefaults) {
  ExpectedErrors errors;
  AppSystem* app = PlaceAppSystem(nullptr);
  EXPECT_EQ(app->SaveDataFormat(), SaveFormat::JSON);
  EXPECT_EQ(app->QualityLevel(), AppQuality::High);
  // Several settings have been read by now, during start-up and in the two calls above, yet the
  // missing asset is reported a single time. A report on each read would flood the log.
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_THAT(errors.Lines(), ElementsAre(HasSubstr("AppSystem has no AppSettings asset")));
  EXPECT_EQ(QualitySettings::Current().CurrentLevel().name, "High");
}

TEST_F(AppSystemTest, CleanMemoryAsksForTheUnloadAndEndsAFrameLater) {
  AppSystem* app = PlaceAppSystem(std::make_shared<AppSettings>());
  int unloads = 0;
  World::Current().Module<AssetRelease>().unloadUnusedAssets.ConnectPermanently([&unloads] { ++unloads; });
  RoutineHandle cleaning = StartRoutine(*app, app->CleanMemory());
  // The routine runs up to its first wait as soon as it starts, so the unload has been asked for
  // before a frame has passed. It is still running because it waits for a frame before it ends.
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(cleaning.IsRunning());
  game->world.Frame(0.1);
  game->world.Frame(0.1);
  EXPECT_FALSE(cleaning.IsRunning());
  app->UnloadUnusedAssets();
  EXPECT_EQ(unloads, 2);
}

// The rows fit an order of Error, Assert, Warning, Log, Exception, in which a message passes when
// it does not come after the filter. Exception is last and so the widest setting: it lets plain
// messages through, while a filter of Error drops even asserts and exceptions.
TEST_F(AppSystemTest, TheFilterWritesLevelsUpToItsOwnAndExceptionsOnlyAtException) {
  EXPECT_EQ(LogTypeName(LogType::Log), "Log");
  const struct {
    LogType filter;
    LogType message;
    bool written;
  } table[] = {
      {LogType::Exception, LogType::Log, true},
      {LogType::Exception, LogType::Exception, true},
      {LogType::Log, LogType::Log, true},
      {LogType::Log, LogType::Exception, false},
      {LogType::Warning, LogType::Log, false},
      {LogType::Warning, LogType::Assert, true},
      {LogType::Warning, LogType::Exception, false},
      {LogType::Error, LogType::Assert, false},
      {LogType::Error, LogType::Error, true},
      {LogType::Error, LogType::Exception, false},
  };
  for (const auto& row : table) {
    Log::SetFilter(row.filter);
    EXPECT_EQ(Log::Passes(row.message), row.written)
        << "filter " << LogTypeName(row.filter) << ", " << LogTypeName(row.message);
  }
  Log::SetFilter(LogType::Warning);
  log.Clear();
  Log::Exception("a report below the Exception setting");
  EXPECT_FALSE(log.Contains("a report below the Exception setting"));
}

TEST_F(AppSystemTest, CleanMemoryForgetsTheCataloguesUnusedAssets) {
  AppSystem* app = PlaceAppSystem(std::make_shared<AppSettings>());
  const TempDirectory content;
  // The stream is a temporary and closes at the end of this statement, so the file is complete on
  // disk before the catalogue tries to load it.
  std::ofstream(content.path / "note.json") << "{}";
  AssetCatalogue& catalogue = World::Current().Module<AssetCatalogue>();
  catalogue.SetContentRoot(content.path.string());
  ASSERT_TRUE(catalogue.AddCatalogue(R"({"assets": {"note": "note.json"}})", "test"));
  std::shared_ptr<AssetOperation> load = catalogue.LoadAssetAsync("note");
  // Loading needs both frames and real time, hence the short sleep. The limit of 2000 rounds turns
  // a load that never finishes into a failed test instead of an endless one.
  for (int frame = 0; frame < 2000 && !load->IsDone(); ++frame) {
    game->world.Frame(0.016);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->Succeeded()) << load->Error();
  // Gives up the test's hold on the asset. Without this it would still count as in use, and the
  // clean-up would have to keep it.
  catalogue.Release(load);

  StartRoutine(*app, app->CleanMemory());
  game->world.Frame(0.1);
  // A return of 0 means that nothing was left to forget.
  EXPECT_EQ(catalogue.UnloadUnusedAssets(), 0) << "the clean-up has forgotten it already";
}

}  // namespace
}  // namespace korvo::game::testing
