// The system registry and the lifecycle every system follows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/world/find.h"
#include "engine/world/scene_manager.h"
#include "game/device/app_system.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

using ::testing::ElementsAre;

using RegistryTest = SystemTest;

TEST_F(RegistryTest, GetSystemCreatesANamedObjectOnceAndReturnsTheSameInstance) {
  CounterSystem* first = Korvo::GetSystem<CounterSystem>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject()->Name(), "CounterSystem");
  EXPECT_TRUE(first->IsInitialized());
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>(), first);
  // The save system was created on demand the same way, named after its class.
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetGameObject()->Name(), "SaveSystem");
  EXPECT_EQ(FindObjectsByType<CounterSystem>().size(), 1u);
  // The second GetSystem call must find the registered system and not run its startup again.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "CounterSystem:Initialize"), 1);
}

TEST_F(RegistryTest, InitRunsItsStepsInOrderAndStoresDefaultsForNewKeys) {
  CounterSystem* system = Korvo::GetSystem<CounterSystem>();
  // First run: no stored values, so PostLoad does not run at all.
  EXPECT_THAT(Journal(), ElementsAre("CounterSystem:SetDefaults", "CounterSystem:Initialize"));
  // The member starts as 1; the 5 is defaultsCount, copied over by SetDefaults.
  EXPECT_EQ(system->count, 5);
  // Startup also wrote the default to the save data. A missing key would give the fallback, -1.
  EXPECT_EQ(Korvo::GetSystem<SaveSystem>()->Get<int32_t>("Korvo.Test.Count", -1), 5);
}

TEST_F(RegistryTest, StoredValueWinsOverSetDefaultsAndPostLoadPrecedesInitialize) {
  Korvo::GetSystem<CounterSystem>()->count = 42;
  game->world.App().SetPaused(true);  // saves to disk
  // The old world and its systems are gone after this, so 42 can only come from the data
  // directory.
  Restart();
  CounterSystem* system = Korvo::GetSystem<CounterSystem>();
  // SetDefaults ran in this run too and put 5 into count; the stored 42 then replaced it.
  EXPECT_EQ(system->count, 42);
  EXPECT_THAT(Journal(),
              ElementsAre("CounterSystem:SetDefaults", "CounterSystem:PostLoad", "CounterSystem:Initialize"));
}

TEST_F(RegistryTest, SystemInSceneWhoseCreationHookHasNotRunIsInitialisedOnceWhenAskedEarly) {
  // In a scene build, creation hooks wait for the whole scene and then run by
  // priority; a system asked for before its own hook runs is initialised then.
  game->world.Scenes().AddToBuildList("Scenes/Boot.scene", [](Scene& scene) {
    // Created before the counter, and its Initialize asks for CounterSystem. That request starts
    // the counter early, which puts the counter's steps between "begins" and "ends".
    GameObject::Create("Dependent", scene)->AddComponent<DependentSystem>();
    GameObject::Create("Counter", scene)->AddComponent<CounterSystem>();
  });
  // Additive: the registry's host stays (once it is gone, no system is built).
  game->world.Scenes().LoadScene("Scenes/Boot.scene", LoadSceneMode::Additive);
  game->world.Frame(0.1);
  // Each counter step appears once: when the counter's own creation hook runs later, the system is
  // already initialised and nothing is repeated.
  EXPECT_THAT(Journal(), ElementsAre("DependentSystem:Initialize begins", "CounterSystem:SetDefaults",
                                     "CounterSystem:Initialize", "DependentSystem:Initialize ends"));
  CounterSystem* counter = Korvo::GetSystem<CounterSystem>();
  EXPECT_EQ(counter->GetGameObject()->Name(), "Counter") << "the scene's system is used, not a new one";
  EXPECT_EQ(FindObjectsByType<CounterSystem>().size(), 1u);
}

TEST_F(RegistryTest, ScenePrioritiesStartTheAppSystemFirstAndTheSaveSystemInsideIt) {
  game.reset();
  game.emplace(dataDir.path, /*withHost=*/true, /*withAppSystem=*/false);  // the scene brings its own
  game->world.Scenes().AddToBuildList("Scenes/Boot.scene", [](Scene& scene) {
    // The app system is created last in this scene but has to start first, so creation order alone
    // cannot give the expected result.
    GameObject::Create("Counter", scene)->AddComponent<CounterSystem>();
    GameObject::Create("Save", scene)->AddComponent<SaveSystem>();
    GameObject::Create("App", scene)->AddComponent<AppSystem>()->appSettings =
        std::make_shared<AppSettings>();
  });
  game->world.Scenes().LoadScene("Scenes/Boot.scene");
  game->world.Frame(0.1);
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  // "Save" and "App" are the names given in the scene. Objects created on demand would be called
  // after their classes.
  EXPECT_EQ(save->GetGameObject()->Name(), "Save");
  EXPECT_EQ(Korvo::GetSystem<AppSystem>()->GetGameObject()->Name(), "App");
  EXPECT_EQ(FindObjectsByType<SaveSystem>().size(), 1u)
      << "the save system in the scene serves the app system";
  EXPECT_EQ(FindObjectsByType<AppSystem>().size(), 1u);
  // A second registration of a system logs an error, so zero errors also means that no system of
  // the scene collided with one made on demand.
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(RegistryTest, DestroyedSystemUnregistersDeinitialisesAndSavesInThatOrder) {
  CounterSystem* system = Korvo::GetSystem<CounterSystem>();
  system->count = 77;
  // Converted to the base pointer while the object is alive. After the destruction it is only
  // compared as an address, never dereferenced.
  const ISavable* asSavable = system;
  // The pool may hand the freed slot straight back: ids, never reused, tell the two apart.
  const uint64_t systemId = system->Id();
  Journal().clear();
  Object::DestroyImmediate(system->GetGameObject());
  // PreSave follows DeInitialize, so a value that DeInitialize changes can still reach the final
  // save.
  EXPECT_THAT(Journal(), ElementsAre("CounterSystem:DeInitialize", "CounterSystem:PreSave"));
  EXPECT_EQ(Korvo::FindSystem<CounterSystem>(), nullptr);
  SaveSystem* save = Korvo::GetSystem<SaveSystem>();
  // The 77 was set after startup and the app was never paused, so it was the destruction that
  // stored it.
  EXPECT_EQ(save->Get<int32_t>("Korvo.Test.Count", 0), 77);
  const auto savables = SaveSystem::savables();
  EXPECT_EQ(std::find(savables.begin(), savables.end(), asSavable), savables.end())
      << "a destroyed system leaves the savables after its final save";

  CounterSystem* fresh = Korvo::GetSystem<CounterSystem>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->Id(), systemId);
  // The save data holds 77 by now, yet the new system shows 5: in a first run, stored values are
  // not read back into a system.
  EXPECT_EQ(fresh->count, 5) << "a first run keeps the defaults: Load returns early all run long";
}

TEST_F(RegistryTest, WithoutARegistryHostDestructionNeitherUnregistersNorSaves) {
  Restart(/*withHost=*/false);
  // GameWorld places an app system with settings only together with a host, so this run has
  // neither and the error is expected.
  ExpectedErrors noSettings{{"AppSystem has no AppSettings asset"}};  // no first scene either
  EXPECT_FALSE(Korvo::HasInstance());
  CounterSystem* system = Korvo::GetSystem<CounterSystem>();
  Journal().clear();
  Object::DestroyImmediate(system->GetGameObject());
  // Neither DeInitialize nor PreSave was noted: without a host, destroying a system runs no
  // shutdown hooks.
  EXPECT_TRUE(Journal().empty());
  // The stale entry reads as missing instead of handing out a destroyed object.
  EXPECT_EQ(Korvo::FindSystem<CounterSystem>(), nullptr);
}

TEST_F(RegistryTest, SecondRegistryHostLogsAndRemovesItselfWithoutEndingTheFirst) {
  ExpectedErrors errors;
  ASSERT_TRUE(Korvo::HasInstance());
  GameObject* other = GameObject::Create("Second");
  other->AddComponent<Korvo>();
  EXPECT_TRUE(log.Contains(LogType::Error,
                           "Another instance of 'korvo.game.Korvo' already exists! Destroying self..."));
  // Only the component removes itself. Its game object stays, so it can still be asked here.
  EXPECT_EQ(other->GetComponent<Korvo>(), nullptr);
  EXPECT_TRUE(Korvo::HasInstance()) << "the duplicate's removal must not shut the registry down";
  EXPECT_EQ(Korvo::Instance(), game->host);
}

TEST_F(RegistryTest, HostDestructionOrQuitEndsHasInstanceAndInstanceWarns) {
  game->world.App().Shutdown();
  EXPECT_FALSE(Korvo::HasInstance());
  // After a shutdown, Instance returns null with a warning. It creates a host only where none has
  // existed before, as a later test shows.
  EXPECT_EQ(Korvo::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning,
                           "Singleton Instance 'korvo.game.Korvo' already destroyed. Returning null."));
}

TEST_F(RegistryTest, AfterTheHostShutsDownNoSystemIsBuilt) {
  CounterSystem* system = Korvo::GetSystem<CounterSystem>();
  game->world.App().Shutdown();
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>(), system) << "what is registered is still handed out";
  // With the registered system gone, the next request would have to build a new one, which is
  // refused after the shutdown.
  Object::DestroyImmediate(system->GetGameObject());
  // Cleared after the destruction, so hooks of the old system cannot be mistaken for those of a
  // new one.
  Journal().clear();
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>(), nullptr);
  EXPECT_EQ(Korvo::GetSystem<DependentSystem>(), nullptr) << "nor a system never registered";
  EXPECT_TRUE(FindObjectsByType<CounterSystem>().empty());
  EXPECT_TRUE(Journal().empty()) << "no defaults, no loading, no Initialize";
}

TEST_F(RegistryTest, InstanceWithoutAHostInTheScenesCreatesOneThatSurvivesSceneChanges) {
  Restart(/*withHost=*/false);
  EXPECT_FALSE(Korvo::HasInstance());
  Korvo* host = Korvo::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetGameObject()->Name(), "Korvo");
  // The host is placed in the persistent scene and not in the active one; this is what lets it
  // outlast a scene change.
  EXPECT_EQ(host->GetGameObject()->GetScene(), &game->world.Scenes().PersistentScene());
  EXPECT_TRUE(Korvo::HasInstance());
  EXPECT_TRUE(Korvo::IsInitialized());
  EXPECT_EQ(Korvo::Instance(), host);
}

// Has no state of its own; the journal shows when it is created and destroyed.
class CountingSingleton : public SingletonComponent<CountingSingleton> {
 public:
  void Initialize() override { Note("CountingSingleton:Initialize"); }
  void DeInitialize() override { Note("CountingSingleton:DeInitialize"); }
};

TEST_F(RegistryTest, SingletonCreatedOnDemandInitialisesOnceAndDeinitialisesWhenDestroyed) {
  CountingSingleton* instance = CountingSingleton::Instance();
  ASSERT_NE(instance, nullptr);
  CountingSingleton::Instance();
  EXPECT_THAT(Journal(), ElementsAre("CountingSingleton:Initialize"));
  Object::DestroyImmediate(instance->GetGameObject());
  EXPECT_THAT(Journal(), ElementsAre("CountingSingleton:Initialize", "CountingSingleton:DeInitialize"));
  EXPECT_FALSE(CountingSingleton::HasInstance());
  // Once destroyed, the singleton is not created again on demand, the same rule the registry host
  // follows after a shutdown.
  EXPECT_EQ(CountingSingleton::Instance(), nullptr);
}

TEST_F(RegistryTest, DuplicateRegistrationKeepsTheFirstAndStopsTheSecondInit) {
  ExpectedErrors errors;
  CounterSystem* first = Korvo::GetSystem<CounterSystem>();
  // Changed in memory only. The save data still holds the default 5, which the last check of this
  // test relies on.
  first->count = 9;
  Journal().clear();
  CounterSystem* second = GameObject::Create("Another")->AddComponent<CounterSystem>();
  // The flag is set although no hook ran, so IsInitialized does not tell whether a system is the
  // registered one.
  EXPECT_TRUE(second->IsInitialized());
  EXPECT_TRUE(Journal().empty()) << "no defaults, no stored values, no Initialize";
  EXPECT_TRUE(log.Contains(LogType::Error, "An item with the same key has already been added"));
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>(), first);
  // Its destruction leaves the first system and its values alone.
  Object::DestroyImmediate(second->GetGameObject());
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>(), first);
  // A save by the duplicate would have stored 1, the initial value of its count, since SetDefaults
  // never ran for it. A 9 would mean that the first system had been saved.
  EXPECT_EQ(Korvo::GetSystem<SaveSystem>()->Get<int32_t>("Korvo.Test.Count", 0), 5);
}

TEST_F(RegistryTest, AddSystemAcceptsAnyTypeAndRemoveServiceRemovesByType) {
  // Has no system base class and no hooks. The registry hands back the same address it was given,
  // so the object must outlive its registration.
  struct Plain {
    int value = 4;
  } plain, other;
  ExpectedErrors duplicate{{"An item with the same key has already been added"}};
  EXPECT_TRUE(Korvo::AddSystem<Plain>(&plain));
  EXPECT_FALSE(Korvo::AddSystem<Plain>(&other));
  EXPECT_EQ(Korvo::FindSystem<Plain>(), &plain);
  Korvo::RemoveService<Plain>(&other);  // not compared with the registered one
  EXPECT_EQ(Korvo::FindSystem<Plain>(), nullptr);
}

TEST_F(RegistryTest, RegistriesOfTwoWorldsStayApart) {
  CounterSystem* outer = Korvo::GetSystem<CounterSystem>();
  {
    TempDirectory otherDir;
    // Current while it lives, so the same static call reaches another registry. Its own directory
    // keeps the two worlds from sharing a save file.
    GameWorld other(otherDir.path);
    CounterSystem* inner = Korvo::GetSystem<CounterSystem>();
    EXPECT_NE(inner, outer);
  }
  // Leaving the block destroyed the inner world and made the fixture's world current again, with
  // its registry unchanged.
  EXPECT_EQ(Korvo::GetSystem<CounterSystem>(), outer);
}

}  // namespace
}  // namespace korvo::game::testing
