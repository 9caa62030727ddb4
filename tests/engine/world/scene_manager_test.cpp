// Loading, unloading and finding scenes.
#include "engine/world/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/world/find.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedErrors;

// Checks that loads and unloads requested from the SceneManager are carried out by later calls to
// World::Frame, and what happens to objects, the active scene and the notifications. The fixture
// registers two scenes, Game and Menu, and only Game's builder adds a Marker, so finding one tells
// that Game's content exists. Tests therefore request an operation, step frames, and then look.
class Marker : public Component {};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    world.SetFixedFrameTime(0.1);
    scenes.AddToBuildList("Scenes/Game.scene",
                          [](Scene& scene) { GameObject::Create("Board", scene)->AddComponent<Marker>(); });
    scenes.AddToBuildList("Scenes/Menu.scene", [](Scene& scene) { GameObject::Create("Title", scene); });
  }
  World world;
  // Refers into world, so it must be declared after it; the constructor body already uses both.
  SceneManager& scenes = world.Scenes();
};

TEST_F(SceneManagerTest, ValidityAcceptsFullPathsAndBareNames) {
  // Only the full path or the bare name matches. Forms in between, such as a path without its
  // extension or a name with it, are refused.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"Scenes/Game.scene", true}, {"Game", true},   {"Scenes/Game", false},
               {"Game.scene", false},       {"Other", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(scenes.IsInBuildList(c.text), c.valid) << c.text;
  // Only the last extension is cut, and dots in folder names don't count: "Level.v2.scene" becomes
  // "Level.v2".
  EXPECT_EQ(SceneNameFromPath("a/b.c/Level.v2.scene"), "Level.v2");
  EXPECT_EQ(SceneNameFromPath("Plain"), "Plain");
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressOverFramesThenNotifies) {
  std::vector<std::string> loaded;
  scenes.sceneLoaded.ConnectPermanently([&](Scene& scene, LoadSceneMode) { loaded.push_back(scene.Name()); });
  auto operation = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
  bool completed = false;
  operation->OnCompleted([&](SceneOperation& done) { completed = done.Succeeded(); });

  std::vector<float> progress;
  int frames = 0;
  // The limit of 20 turns a load that never finishes into a failed assertion instead of a hang.
  while (!operation->IsDone() && frames < 20) {
    world.Frame(0);
    progress.push_back(operation->Progress());
    ++frames;
  }
  ASSERT_TRUE(operation->IsDone());
  EXPECT_GE(frames, 3) << "an asynchronous load spans several frames";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  EXPECT_NE(FindObjectByType<Marker>(), nullptr);
  EXPECT_EQ(scenes.ActiveScene()->Name(), "Untitled") << "additive loads leave the active scene";
}

TEST_F(SceneManagerTest, SingleLoadReplacesSceneAndNewObjectsJoinTheActiveScene) {
  scenes.LoadScene("Scenes/Menu.scene");
  world.Frame(0);
  EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");
  // The scene that was active at the start is gone too, so Menu is the only one left.
  EXPECT_EQ(scenes.SceneCount(), 1);
  GameObject* object = GameObject::Create("New");
  EXPECT_EQ(object->GetScene()->Name(), "Menu");
  // Held as a Ref because the next load destroys the object together with its scene.
  Ref<GameObject> ref(object);
  scenes.LoadScene("Scenes/Game.scene");
  world.Frame(0);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(scenes.GetSceneByName("Menu"), nullptr);
  EXPECT_EQ(scenes.GetSceneByPath("Scenes/Game.scene"), scenes.ActiveScene());
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveSceneChanges) {
  scenes.LoadScene("Menu");
  world.Frame(0);
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Marker>();
  GameObject::DontDestroyOnLoad(keeper);
  Ref<GameObject> ref(keeper);
  scenes.LoadScene("Game");
  world.Frame(0);
  EXPECT_TRUE(ref.IsAlive());
  // One Marker is the keeper's and one comes from the newly loaded Board; without persistence
  // there would be one.
  EXPECT_EQ(FindObjectsByType<Marker>().size(), 2u);
}

TEST_F(SceneManagerTest, UnloadDestroysObjectsAndNotifies) {
  auto load = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
  while (!load->IsDone()) world.Frame(0);
  // Taken while the scene is loaded, so that its death can be observed after the unload.
  Ref<Marker> marker(FindObjectByType<Marker>());
  std::string unloaded;
  scenes.sceneUnloaded.ConnectPermanently([&](Scene& scene) { unloaded = scene.Name(); });
  auto unload = scenes.UnloadSceneAsync("Game");
  world.Frame(0);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(marker.IsAlive());
  EXPECT_EQ(unloaded, "Game");
}

TEST_F(SceneManagerTest, PathsOutsideTheBuildListAreRefused) {
  ExpectedErrors log;
  EXPECT_EQ(scenes.LoadScene("Scenes/Missing.scene"), nullptr);
  // The immediate load returns null, but the asynchronous one still returns an operation, already
  // done and failed, so a caller can wait on it as usual. Each refusal logs one error.
  auto operation = scenes.LoadSceneAsync("Missing");
  EXPECT_TRUE(operation->IsDone());
  EXPECT_FALSE(operation->Succeeded());
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains("not in the build list"));
}

}  // namespace
}  // namespace korvo
