// Spawning and despawning template copies through the pool.
#include "engine/pool/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedErrors;

/// Records pool hooks and frame hooks of its object.
class Spark : public Component, public IPoolable {
 public:
  // std::to_string on a bool gives "1" or "0", so each event records the hook's name together with
  // whether the object was active when the hook ran.
  void OnSpawned() override { events.push_back("spawned " + std::to_string(GetGameObject()->ActiveSelf())); }
  void OnDespawned() override {
    events.push_back("despawned " + std::to_string(GetGameObject()->ActiveSelf()));
  }
  void OnEveryFrame() override { ++frames; }
  std::vector<std::string> events;
  int frames = 0;
};

/// Counts its hooks without allocating.
class Counter : public Component, public IPoolable {
 public:
  // Bumping an int leaves the heap alone, unlike the strings Spark appends, so the hooks add
  // nothing to the allocation count of the thousand-copy test.
  void OnSpawned() override { ++spawned; }
  void OnDespawned() override { ++despawned; }
  void OnEveryFrame() override {}
  int spawned = 0;
  int despawned = 0;
};

// Builds a template of two objects, a root and a child that each carry a Spark, and a separate
// scene object at (10, 0, 0) to spawn under. The tests compare pool results with these fixed
// positions, so changing either one changes the numbers they expect.
class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() {
    world.SetFixedFrameTime(0.1);
    original = GameObject::CreateTemplate("Spark");
    original->AddComponent<Spark>();
    // A nonzero local position makes the two parenting modes give different results: under the
    // parent at x 10 it lands at x 11 when local values are kept, and at x 1 when the world
    // position is kept.
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    GameObject* child = GameObject::CreateTemplate("Glow");
    child->GetTransform()->SetParent(original->GetTransform(), false);
    child->AddComponent<Spark>();
    parent = GameObject::Create("Canvas")->GetTransform();
    parent->SetPosition({10, 0, 0});
  }
  // Must stay declared above pool: members are initialised in declaration order, and the pool
  // reference comes from a call on the world.
  World world;
  ObjectPool& pool = world.Module<ObjectPool>();
  GameObject* original = nullptr;
  Transform* parent = nullptr;
};

TEST_F(ObjectPoolTest, DespawnedCopiesAreReusedAndHooksRun) {
  GameObject* first = pool.Spawn(original, parent, false);
  ASSERT_NE(first, nullptr);
  Spark* spark = first->GetComponent<Spark>();
  Spark* childSpark = first->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Spark>();
  EXPECT_EQ(spark->events, std::vector<std::string>{"spawned 1"});
  EXPECT_EQ(childSpark->events, std::vector<std::string>{"spawned 1"}) << "children hear the hooks too";
  EXPECT_TRUE(pool.IsSpawned(first));

  world.Frame(0.1);
  world.Frame(0.1);
  // Taken after two active frames and just before the despawn, so any frame hook that still ran on
  // the despawned copy would show up as a difference.
  const int framesBefore = spark->frames;
  pool.Despawn(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(spark->events.back(), "despawned 1") << "the hook runs while the object is still active";
  world.Frame(0.1);
  EXPECT_EQ(spark->frames, framesBefore) << "a despawned copy gets no frames";
  EXPECT_EQ(pool.DespawnedCount(original), 1);

  // This overload takes a world position and rotation but no parent, so the reused copy has to
  // leave the Canvas it was spawned under the first time. The quaternion lists w first and is the
  // identity.
  GameObject* second = pool.Spawn(original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(second, first) << "the despawned copy is handed out again";
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(second->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(second->GetTransform()->Position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(spark->events.back(), "spawned 1");
  // The only copy is in use again as second, so the pool has to make another, which brings the
  // spawned count to 2.
  GameObject* third = pool.Spawn(original, parent, false);
  EXPECT_NE(third, first) << "none idle: a new copy";
  EXPECT_EQ(pool.SpawnedCount(original), 2);
}

TEST_F(ObjectPoolTest, SpawnPlacesCopiesByWorldPoseOrLocalLayout) {
  struct Case {
    bool worldPositionStays;
    glm::vec3 position;
  } cases[] = {{false, {11, 2, 3}}, {true, {1, 2, 3}}};
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {  // a new copy, then the same copy reused
      // With false the local position (1, 2, 3) is kept under the parent at (10, 0, 0), giving
      // (11, 2, 3) in the world; with true the copy stays at (1, 2, 3).
      GameObject* copy = pool.Spawn(original, parent, c.worldPositionStays);
      EXPECT_EQ(copy->GetTransform()->Parent(), parent);
      EXPECT_EQ(copy->GetTransform()->Position(), c.position) << c.worldPositionStays << " round " << round;
      // The next spawn hands this copy out again, so its position check fails unless Spawn puts
      // the template's pose back.
      copy->GetTransform()->SetLocalPosition({-50, -50, -50});  // moved while in use
      pool.Despawn(copy);
    }
  }
  // Spawning through a component copies the whole object and returns the matching component of the
  // copy, not the object.
  auto* typed = pool.Spawn(original->GetComponent<Spark>(), parent);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->GetGameObject()->GetTransform()->Parent(), parent);
}

TEST_F(ObjectPoolTest, DelayedDespawnFollowsGameTimeAndSkipsRespawnedCopies) {
  GameObject* copy = pool.Spawn(original, nullptr);
  // With frames of 0.1 the delay of 0.25 has not run out after two frames (0.2), but has after the
  // third (0.3).
  pool.Despawn(copy, 0.25f);
  world.Frame(0.1);
  world.Frame(0.1);
  EXPECT_TRUE(pool.IsSpawned(copy));
  world.Frame(0.1);
  EXPECT_FALSE(pool.IsSpawned(copy));

  GameObject* again = pool.Spawn(original, nullptr);
  ASSERT_EQ(again, copy);
  // Leaves a delayed request pending while the copy is despawned at once and then spawned again.
  // The same pointer comes back, so the pointer alone cannot tell the old use from the new one.
  pool.Despawn(again, 0.15f);
  pool.Despawn(again);
  EXPECT_EQ(pool.Spawn(original, nullptr), copy);
  // Three frames make 0.3, well past the 0.15 delay, so the old request has come due by the time
  // of the check.
  for (int i = 0; i < 3; ++i) world.Frame(0.1);
  EXPECT_TRUE(pool.IsSpawned(copy)) << "the old delayed request belonged to the earlier spawn";
}

TEST_F(ObjectPoolTest, DespawnAllAndMisuse) {
  std::vector<GameObject*> copies;
  for (int i = 0; i < 5; ++i) copies.push_back(pool.Spawn(original, parent));
  // Destroys a spawned copy behind the pool's back. DespawnAll must pass over it, leaving 4 idle
  // copies out of 5 and none counted as spawned.
  Object::DestroyImmediate(copies[2]);
  pool.DespawnAll();
  EXPECT_EQ(pool.SpawnedCount(original), 0);
  EXPECT_EQ(pool.DespawnedCount(original), 4);

  ExpectedErrors log;
  // DespawnAll has already returned this copy, so this is a second despawn of the same spawn.
  pool.Despawn(copies[0]);
  EXPECT_TRUE(log.Contains(LogType::Warning, "already despawned"));
  pool.Despawn(parent->GetGameObject());
  EXPECT_TRUE(log.Contains(LogType::Warning, "not spawned by the pool"));
  pool.Despawn(static_cast<GameObject*>(nullptr));
  EXPECT_EQ(pool.Spawn(static_cast<const GameObject*>(nullptr), parent), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "template is missing"));
  // The Canvas object has already logged "not spawned by the pool", and without clearing, that old
  // entry would satisfy the last check.
  log.Clear();
  GameObject* handMade = GameObject::Instantiate(copies[0]);
  EXPECT_FALSE(pool.IsSpawned(handMade)) << "a hand-made copy of a pooled object is not the pool's";
  pool.Despawn(handMade);
  EXPECT_TRUE(log.Contains(LogType::Warning, "not spawned by the pool"));
}

TEST_F(ObjectPoolTest, SpawningAndDespawningAThousandCopiesAllocatesNothingAfterWarmUp) {
  GameObject* bare = GameObject::CreateTemplate("Bare");
  bare->AddComponent<Counter>();
  GameObject::CreateTemplate("Child")->GetTransform()->SetParent(bare->GetTransform(), false);
  std::vector<GameObject*> copies;
  // Reserved up front, and clear() keeps the capacity, so the list of copies never allocates
  // inside a cycle.
  copies.reserve(1000);
  auto cycle = [&] {
    for (int i = 0; i < 1000; ++i)
      copies.push_back(pool.Spawn(bare, glm::vec3(i, 0, 0), glm::quat(1, 0, 0, 0)));
    world.Frame(0.1);
    for (GameObject* copy : copies) pool.Despawn(copy);
    copies.clear();
    world.Frame(0.1);
  };
  world.Reserve(4096);
  // Two uncounted cycles come first: one creates the thousand copies, the next already reuses
  // them. The counted third cycle therefore sees only steady-state work.
  cycle();
  cycle();
  testing::AllocationScope scope;
  cycle();
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(pool.DespawnedCount(bare), 1000);
  EXPECT_EQ(copies.capacity(), 1000u);
  // Each cycle used all 1000 copies, so whichever idle one comes back has been spawned and
  // despawned three times before this spawn.
  Counter* counter = pool.Spawn(bare->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(counter->spawned, 4) << "three cycles and this spawn, all on the reused copy";
  EXPECT_EQ(counter->despawned, 3);
}

}  // namespace
}  // namespace korvo
