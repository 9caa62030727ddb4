// Scene loads through the addressables facade: one load per key, the last
// scene kept, unloading everything else, and failures.
#include <gtest/gtest.h>

#include "tests/game/flow/assets/addressables_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

class AddressablesScenesTest : public AddressablesTest {
 protected:
  template <class T>
  const T* Await(Task<T>& task) {
    EXPECT_TRUE(FramesUntil([&] { return task.IsDone(); }));
    return task.Result();
  }
  /// Regular scenes besides the world's own first one.
  int LoadedEngineScenes() { return game->world.Scenes().SceneCount() - baseScenes; }
  // Set after the base constructor has built the world and before the test body runs, so it counts
  // the scenes there at the start. With one at the start and two after loading menu,
  // LoadedEngineScenes() gives 2 - 1 = 1.
  int baseScenes = game->world.Scenes().SceneCount();

  void Await(Task<>& task) {
    EXPECT_TRUE(FramesUntil([&] { return task.IsDone(); }));
  }
  // Loads additively and waits. The instance is copied out because the task is a local that ends
  // with this function; no result gives a default instance.
  SceneInstance Load(const std::string& key) {
    Task<SceneInstance> task = system->LoadSceneAsync(key, LoadSceneMode::Additive);
    const SceneInstance* instance = Await(task);
    return instance ? *instance : SceneInstance{};
  }
};

TEST_F(AddressablesScenesTest, LoadingALoadedOrLoadingKeyIsRefusedWithAWarning) {
  std::vector<float> progress;
  Task<SceneInstance> first = system->LoadSceneAsync("menu", LoadSceneMode::Additive,
                                                     [&](float percent) { progress.push_back(percent); });
  // No frame has run since the first request, so that load is still under way and this one meets a
  // key that is loading, not loaded.
  Task<SceneInstance> whileLoading = system->LoadSceneAsync("menu", LoadSceneMode::Additive);
  ASSERT_TRUE(whileLoading.IsDone()) << "refused at once";
  EXPECT_FALSE(whileLoading.Result()->IsValid());
  EXPECT_TRUE(log.Contains(LogType::Warning, "Tried to load, loaded scene!"));

  const SceneInstance* menu = Await(first);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsValid());
  EXPECT_EQ(menu->GetScene()->Path(), "Scenes/Menu.scene");
  EXPECT_GE(progress.size(), 2u) << "progress every frame of the load";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(scenes().IsLoaded("menu"));
  EXPECT_EQ(scenes().OperationCount(), 0);

  log.Clear();
  // The same request again, now with the key fully loaded; the log was cleared so that the warning
  // must come from this call.
  EXPECT_FALSE(Load("menu").IsValid());
  EXPECT_TRUE(log.Contains(LogType::Warning, "Tried to load, loaded scene!"));
  EXPECT_EQ(LoadedEngineScenes(), 1) << "no second copy of the scene";
}

TEST_F(AddressablesScenesTest, FailedLoadLogsTheKeyAndLeavesNothingBusy) {
  ExpectedErrors errors;
  // One key is in the catalogue but leads to a scene outside the build list, the other is not in
  // the catalogue at all. Both must end in the same error and leave the key free.
  catalogue().RegisterScene("broken", "Scenes/NotBuilt.scene");
  for (const char* key : {"broken", "unknown"}) {
    log.Clear();
    EXPECT_FALSE(Load(key).IsValid());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             std::string("Failed to load scene at with de addressables key: ") + key));
    EXPECT_FALSE(scenes().IsLoaded(key));
    EXPECT_FALSE(scenes().IsBusy(key));
  }
  EXPECT_TRUE(Load("menu").IsValid()) << "a failure blocks nothing";
}

TEST_F(AddressablesScenesTest, UnloadKeepsTheLastSceneAndUnloadAllLeavesOne) {
  ASSERT_TRUE(Load("menu").IsValid());
  // Menu is the only scene loaded by key here, so the task completes without unloading it.
  Task<> lonely = system->UnloadSceneAsync("menu");
  Await(lonely);
  EXPECT_TRUE(scenes().IsLoaded("menu")) << "the last loaded scene is never unloaded";

  ASSERT_TRUE(Load("bonus").IsValid());
  ASSERT_TRUE(Load("shop").IsValid());
  Task<> one = system->UnloadSceneAsync("bonus");
  Await(one);
  EXPECT_FALSE(scenes().IsLoaded("bonus"));
  // Asks the world as well as the facade, since the facade could forget the key while the scene
  // stayed loaded.
  EXPECT_EQ(game->world.Scenes().GetSceneByPath("Scenes/Bonus.scene"), nullptr);
  Task<> notLoaded = system->UnloadSceneAsync("bonus");
  EXPECT_TRUE(notLoaded.IsDone());

  // Brings the count back to three (menu, shop, bonus), so unloading down to one takes two
  // unloads.
  ASSERT_TRUE(Load("bonus").IsValid());
  std::vector<float> progress;
  Task<> all = system->UnloadAllAddtiveScenesAsync([&](float percent) { progress.push_back(percent); });
  Await(all);
  EXPECT_EQ(scenes().LoadedCount(), 1);
  EXPECT_EQ(LoadedEngineScenes(), 1);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // The float comparison above tolerates a tiny difference either way; this rules out overshooting
  // 1.
  EXPECT_LE(progress.back(), 1.0f);
}

TEST_F(AddressablesScenesTest, SingleLoadForgetsTheOtherScenesAndWaitingCoversSceneOperations) {
  ASSERT_TRUE(Load("menu").IsValid());
  ASSERT_TRUE(Load("bonus").IsValid());
  Task<SceneInstance> shop = system->LoadSceneAsync("shop", LoadSceneMode::Single);
  bool finished = false;
  // Registered while the shop load is running, so the callback has to wait for a scene operation,
  // not just for asset loads.
  system->WaitTillAllCurrentOperationsFinish([&] { finished = true; });
  Frames(1);
  EXPECT_FALSE(finished) << "the scene load is still in progress";
  ASSERT_TRUE(FramesUntil([&] { return finished; }));
  EXPECT_TRUE(shop.IsDone());
  // Three keys were involved, but the single load replaces menu and bonus, which leaves shop
  // alone.
  EXPECT_EQ(scenes().LoadedCount(), 1);
  EXPECT_TRUE(scenes().IsLoaded("shop"));
  EXPECT_TRUE(Load("menu").IsValid()) << "forgotten keys load again";
}

}  // namespace
}  // namespace korvo::game::testing
