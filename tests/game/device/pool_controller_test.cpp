// In-game pool controllers: registration while enabled, spawning through the
// engine's object pool, and returning what they spawned.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/pool/object_pool.h"
#include "game/device/game_play_pool_system.h"
#include "game/device/win_fx_pool_controller.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

/// Another controller type, for the registry's per-type entries.
class SparkPoolController : public BaseInGamePoolController<ParticleEffect> {};

/// A component that is not a particle effect.
class Marker : public Component {};

class PoolControllerTest : public SystemTest {
 protected:
  PoolControllerTest() {
    winFX = GameObject::CreateTemplate("WinFX");
    winFX->GetTransform()->SetPosition({0, 50, 0});
    winFX->AddComponent<ParticleEffect>()->settings.count = 4;
  }

  /// A controller placed in the level, its template set before it is enabled (as the editor does).
  WinFXPoolController* PlaceController(const std::string& name = "WinFX Pool") {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    auto* controller = object->AddComponent<WinFXPoolController>();
    controller->winFXTemplate = winFX->GetComponent<ParticleEffect>();
    object->SetActive(true);
    return controller;
  }

  GamePlayPoolSystem& Pools() { return *Korvo::GetSystem<GamePlayPoolSystem>(); }
  ObjectPool& Pool() { return game->world.Module<ObjectPool>(); }

  GameObject* winFX = nullptr;
};

TEST_F(PoolControllerTest, ControllerIsRegisteredExactlyWhileEnabledOnePerType) {
  Pools().DespawnAll();  // nothing registered: nothing happens
  EXPECT_EQ(Pools().Count(), 0u);

  WinFXPoolController* controller = PlaceController();
  EXPECT_EQ(Pools().GetPoolManager<WinFXPoolController>(), controller);
  EXPECT_EQ(Pools().GetPoolManager<SparkPoolController>(), nullptr);

  // A second controller of the same type is ignored...
  WinFXPoolController* duplicate = PlaceController("Second pool");
  EXPECT_EQ(Pools().GetPoolManager<WinFXPoolController>(), controller);
  EXPECT_EQ(Pools().Count(), 1u);
  // ...and removal is by type, so disabling it clears the entry the first one made.
  duplicate->SetEnabled(false);
  EXPECT_EQ(Pools().GetPoolManager<WinFXPoolController>(), nullptr);
  controller->SetEnabled(false);  // nothing registered under the type: nothing to do
  controller->SetEnabled(true);
  EXPECT_EQ(Pools().GetPoolManager<WinFXPoolController>(), controller);

  auto* spark = GameObject::Create("Spark Pool")->AddComponent<SparkPoolController>();
  EXPECT_EQ(Pools().GetPoolManager<SparkPoolController>(), spark);
  EXPECT_EQ(Pools().Count(), 2u);

  controller->GetGameObject()->SetActive(false);
  EXPECT_EQ(Pools().GetPoolManager<WinFXPoolController>(), nullptr);
  Object::DestroyImmediate(spark->GetGameObject());
  EXPECT_EQ(Pools().GetPoolManager<SparkPoolController>(), nullptr);
  EXPECT_EQ(Pools().Count(), 0u);
}

TEST_F(PoolControllerTest, WinEffectsSpawnThroughThePoolAndAllGoBackAtOnce) {
  WinFXPoolController* controller = PlaceController();
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  std::vector<ParticleEffect*> effects;
  for (int i = 0; i < 3; ++i) effects.push_back(controller->SetWinFx({float(i), 1, 2}, turned));

  ASSERT_EQ(controller->SpawnedObjects().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ParticleEffect* effect = effects[size_t(i)];
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(controller->SpawnedObjects()[size_t(i)].Get(), effect) << "in spawn order";
    EXPECT_TRUE(Pool().IsSpawned(effect->GetGameObject()));
    EXPECT_TRUE(effect->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(effect->GetTransform()->Position(), glm::vec3(float(i), 1, 2));
    EXPECT_NEAR(std::abs(glm::dot(effect->GetTransform()->Rotation(), turned)), 1.0f, 1e-5f);
  }
  EXPECT_EQ(Pool().SpawnedCount(winFX), 3);

  log.Clear();
  Pools().DespawnAll();  // as a level unload does
  EXPECT_TRUE(controller->SpawnedObjects().empty());
  EXPECT_EQ(Pool().SpawnedCount(winFX), 0);
  EXPECT_EQ(Pool().DespawnedCount(winFX), 3);
  for (ParticleEffect* effect : effects) EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
  EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);

  // The next win effect is a returned copy, handed out again.
  ParticleEffect* again = controller->SetWinFx({9, 9, 9}, {1, 0, 0, 0});
  EXPECT_EQ(Pool().DespawnedCount(winFX), 2);
  EXPECT_NE(std::find(effects.begin(), effects.end(), again), effects.end());
  EXPECT_EQ(again->GetTransform()->Position(), glm::vec3(9, 9, 9));
}

TEST_F(PoolControllerTest, DespawnReturnsOnlyItsOwnCopiesAndSkipsDestroyedOnes) {
  WinFXPoolController* controller = PlaceController();
  ParticleEffect* first = controller->SetWinFx({}, {1, 0, 0, 0});
  ParticleEffect* second = controller->SetWinFx({}, {1, 0, 0, 0});
  ParticleEffect* third = controller->SetWinFx({}, {1, 0, 0, 0});
  auto* stranger = Pool().Spawn(winFX->GetComponent<ParticleEffect>(), nullptr);  // not this controller's

  log.Clear();
  controller->Despawn(second);
  controller->Despawn(stranger);
  controller->Despawn(nullptr);
  ASSERT_EQ(controller->SpawnedObjects().size(), 2u);
  EXPECT_EQ(controller->SpawnedObjects()[0].Get(), first);
  EXPECT_EQ(controller->SpawnedObjects()[1].Get(), third);
  EXPECT_FALSE(Pool().IsSpawned(second->GetGameObject()));
  EXPECT_TRUE(Pool().IsSpawned(stranger->GetGameObject()));

  // A copy destroyed behind the controller's back (an effect that removes itself) is skipped.
  Object::DestroyImmediate(first->GetGameObject());
  controller->DespawnAll();
  EXPECT_TRUE(controller->SpawnedObjects().empty());
  EXPECT_FALSE(Pool().IsSpawned(third->GetGameObject()));
  EXPECT_TRUE(Pool().IsSpawned(stranger->GetGameObject()));
  EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
}

TEST_F(PoolControllerTest, SpawnUnderAParentAndRefusedTemplates) {
  ExpectedErrors errors;
  WinFXPoolController* controller = PlaceController();
  Transform* parent = GameObject::Create("Effects")->GetTransform();
  parent->SetPosition({10, 0, 0});
  const ParticleEffect* original = winFX->GetComponent<ParticleEffect>();

  ParticleEffect* kept = controller->Spawn(original, parent, true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetTransform()->Parent(), parent);
  EXPECT_EQ(kept->GetTransform()->Position(), glm::vec3(0, 50, 0)) << "world position kept";
  ParticleEffect* local = controller->Spawn(original, parent, false);
  EXPECT_EQ(local->GetTransform()->Position(), glm::vec3(10, 50, 0)) << "local layout kept";
  EXPECT_EQ(controller->SpawnedObjects().size(), 2u);

  // A template of another kind, and no template at all: logged, nothing spawned or kept.
  GameObject* markerTemplate = GameObject::CreateTemplate("Not an effect");
  const Marker* marker = markerTemplate->AddComponent<Marker>();
  log.Clear();
  EXPECT_EQ(controller->Spawn(marker, parent, false), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "WinFXPoolController refused a template of another kind"));
  EXPECT_EQ(Pool().SpawnedCount(markerTemplate), 0);

  controller->winFXTemplate = nullptr;
  log.Clear();
  EXPECT_EQ(controller->SetWinFx({}, {1, 0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "template is missing"));
  EXPECT_EQ(controller->SpawnedObjects().size(), 2u);
}

}  // namespace
}  // namespace korvo::game::testing
