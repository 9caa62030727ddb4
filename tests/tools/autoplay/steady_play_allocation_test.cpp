// Steady play allocates nothing: with the winning bot tapping through the real
// input path on the largest starter level, a window of frames that holds picks,
// flights, merges (boxes, bursts, the gap closing) and star flights makes no
// heap allocation. Pools are warmed behind the loading cover; the warm-up
// here is the first merge and its stars (lists that grow to their high-water
// mark once), and the window after it holds the merges that follow.
#include <gtest/gtest.h>

#include "content/korvo/korvo_game.h"
#include "content/korvo/level_recipes.h"
#include "engine/world/find.h"
#include "game/core/events/match_events.h"
#include "game/core/korvo.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_system.h"
#include "game/match/star_system.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/headless_window.h"
#include "tools/autoplay/autoplay_bot.h"

namespace korvo::game {
namespace {

constexpr size_t kLargestStarterLevel = 11;  // ten kinds of fifteen
constexpr int kWindowFrames = 420;           // seven seconds of play at 60 frames a second

/// Counts what happened in play, registered before the window so that it costs nothing inside.
class PlayCounter {
 public:
  PlayCounter() {
    EventManager::RegisterHandler<MatchObjectSelectEvent>(this, &PlayCounter::OnPick);
    EventManager::RegisterHandler<MatchCompleteEvent>(this, &PlayCounter::OnMerge);
  }
  ~PlayCounter() {
    EventManager::UnregisterHandler<MatchObjectSelectEvent>(this, &PlayCounter::OnPick);
    EventManager::UnregisterHandler<MatchCompleteEvent>(this, &PlayCounter::OnMerge);
  }
  PlayCounter(const PlayCounter&) = delete;
  PlayCounter& operator=(const PlayCounter&) = delete;

  void OnPick(const MatchObjectSelectEvent&) { ++picks; }
  void OnMerge(const MatchCompleteEvent&) { ++merges; }

  int picks = 0;
  int merges = 0;
};

class SteadyPlayAllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The goal icons draw into render textures: they need a context, though no frame is drawn.
    const std::string error = korvo::testing::OpenHeadlessWindow(window, game.world, 540, 960);
    ASSERT_TRUE(error.empty()) << error;
    game.world.SetFixedFrameTime(1.0 / 60.0);
    game.world.SetRenderingEnabled(false);
    content::RegisterKorvoGame(game.world.Scenes());
    game.world.Scenes().LoadScene(content::kFlowTestScenePath);  // its placeholder levels read no files
    Frames(20);
    auto* levels = Korvo::FindSystem<LevelSystem>();
    levels->allLeves = content::MakeStarterLevels();
    levels->SetLevelIndex(kLargestStarterLevel);
    levels->ConfigureAndLoadLevel();
    Frames(120);  // the load and its cover
    game.world.Module<AutoplayBot>().Start(AutoplayBot::MakeStrategy("win"), 0);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.world.Frame(0);
  }
  static GameStateSystem& States() { return *Korvo::FindSystem<GameStateSystem>(); }

  Window window;  // outlives the world
  testing::TempDirectory dataDir;
  testing::GameWorld game{dataDir.path, /*withHost=*/false};
};

TEST_F(SteadyPlayAllocationTest, PicksFlightsMergesAndStarsAllocateNothing) {
  PlayCounter counter;
  auto* stars = Korvo::FindSystem<StarSystem>();
  ASSERT_NE(stars, nullptr);
  const int starsAtStart = stars->StarCount();
  for (int frame = 0; frame < 900 && stars->StarCount() == starsAtStart; ++frame) Frames(1);
  ASSERT_GT(counter.merges, 0) << "the bot never merged";
  ASSERT_TRUE(States().IsGamePlaying());
  const int mergesBefore = counter.merges;
  const int picksBefore = counter.picks;
  const int starsBefore = stars->StarCount();
  size_t allocations = 0;
  int framesWithAllocations = 0;
  for (int frame = 0; frame < kWindowFrames; ++frame) {
    const korvo::testing::AllocationScope scope;
    Frames(1);
    allocations += scope.Allocations();
    if (scope.Allocations() > 0) ++framesWithAllocations;
  }

  // The window must have seen the work it vouches for, and the level still running.
  EXPECT_GE(counter.picks - picksBefore, 12);
  EXPECT_GE(counter.merges - mergesBefore, 3);
  EXPECT_GE(stars->StarCount() - starsBefore, 3) << "stars flew and landed";
  EXPECT_TRUE(States().IsGamePlaying()) << "the window ran past the level's end";
  EXPECT_EQ(allocations, 0u) << "in " << framesWithAllocations << " of " << kWindowFrames << " frames";
}

}  // namespace
}  // namespace korvo::game
