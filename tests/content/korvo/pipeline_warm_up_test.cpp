// The loading cover hides the driver's pipeline compiles: by the time it lifts,
// every (program, state) pair level 1 draws with in play has been drawn once
// under it, so play, with its picks, outlines, fades and particles, compiles nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/korvo/korvo_game.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/korvo.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/headless_window.h"
#include "tools/autoplay/autoplay_bot.h"

namespace korvo::content {
namespace {

// Plays level 1 with a bot in a small headless window, once per quality level, and compares the
// renderer's count of compiled pipelines at two moments: when the cover lifts and when the level
// has ended. Each round builds its own world, so the count and the chosen quality do not carry
// over. The quality is forced before the boot scene loads, and the bot is started before the first
// frame.
TEST(PipelineWarmUp, PlayCompilesNoPipelineAfterTheLoadingCoverLifts) {
  for (const char* quality : {"Low", "Medium", "High"}) {
    SCOPED_TRACE(quality);
    game::testing::TempDirectory dataDir;
    auto world = std::make_unique<World>();
    world->SetFixedFrameTime(1.0 / 60.0);
    world->App().SetPersistentDataPath(dataDir.path.string());
    Window window;
    const std::string error = korvo::testing::OpenHeadlessWindow(window, *world, 108, 192);
    ASSERT_TRUE(error.empty()) << error;
    Screen::Metrics().windowSize = window.DrawableSize();
    world->Module<QualitySettings>().forcedLevel = quality;
    RegisterKorvoGame(world->Scenes());
    world->Scenes().LoadScene(kBootScenePath);
    world->Module<game::AutoplayBot>().Start(game::AutoplayBot::MakeStrategy("win"), 1);

    Renderer& renderer = world->Module<Renderer>();
    // The callback may be unset, which counts as not covered.
    auto covered = [&] { return renderer.screenCovered && renderer.screenCovered(); };
    bool coverSeen = false;
    int frame = 0;
    // Before the cover first appears the screen is also uncovered, so the loop waits for it to
    // have been seen and then gone, for 600 frames at most.
    for (; frame < 600 && !(coverSeen && !covered()); ++frame) {
      world->Frame(0);
      coverSeen = coverSeen || covered();
    }
    ASSERT_TRUE(coverSeen && !covered()) << "the level's cover never lifted";
    const int compiledUnderCover = renderer.PipelinesCompiled();
    // Guards against a hollow pass: if nothing were compiled or counted, the equality below would
    // hold at zero.
    EXPECT_GT(compiledUnderCover, 3);

    auto& bot = world->Module<game::AutoplayBot>();
    // frame carries on from the loop above, so 6000 bounds the whole run, 100 seconds of game
    // time.
    for (; frame < 6000 && bot.LevelsEnded() == 0; ++frame) world->Frame(0);
    EXPECT_EQ(bot.LevelsEnded(), 1) << "level 1 was played to its end";
    EXPECT_EQ(renderer.PipelinesCompiled(), compiledUnderCover);
    // The window was declared after the world and would be destroyed first; resetting here ends
    // the world while its window still exists.
    world.reset();
  }
}

}  // namespace
}  // namespace korvo::content
