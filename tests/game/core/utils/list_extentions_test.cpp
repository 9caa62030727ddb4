/*
 * Exercises the list helpers that pick, remove, copy and despawn elements. Random picks draw on
 * the shared random source, so the tests that pick create a World first, and seeding that source
 * makes a run of picks repeatable. Calls that cannot return an element raise an assert and hand
 * back a default value, which the tests catch with ExpectedAsserts.
 */
#include "game/core/utils/list_extentions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/pool/object_pool.h"
#include "engine/world/game_object.h"
#include "engine/world/shared_random.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {
using korvo::testing::ExpectedAsserts;

TEST(ListExtentionsTest, RandomPicksCoverTheListAndReportTheirPosition) {
  World world;
  const std::vector<std::string> list{"a", "b", "c"};
  std::set<std::string> seen;
  // With even picks, the chance that 200 draws miss one of three elements is negligible, so the
  // size check below does not fail by luck.
  for (int i = 0; i < 200; ++i) {
    std::optional<int> index;
    const std::string picked = ListExtentions::GetRandom(list, index);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(list[static_cast<size_t>(*index)], picked);
    seen.insert(picked);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ListExtentionsTest, ExcludedPositionsAreNeverPicked) {
  World world;
  const std::vector<int> list{7, 8, 9};
  for (int i = 0; i < 50; ++i) {
    std::optional<int> index;
    // The braces hold positions, not values: leaving out 0 and 2 leaves only position 1, which
    // holds 8.
    EXPECT_EQ(ListExtentions::GetRandom(list, {0, 2}, index), 8);
    EXPECT_EQ(index, 1);
  }
  std::optional<int> none;
  ExpectedAsserts asserts;
  EXPECT_EQ(ListExtentions::GetRandom(list, {0, 1, 2}, none),
            0);  // nothing left: an assert, then the default
  EXPECT_FALSE(none.has_value());
  EXPECT_TRUE(asserts.Contains("no element is left"));
}

TEST(ListExtentionsTest, GetRandomAndRemoveTakesEveryElementOnce) {
  World world;
  std::vector<int> list{1, 2, 3, 4};
  // The loop below ends only because each call shortens the list. The multiset ignores the order
  // of the picks but would show an element taken twice.
  std::multiset<int> taken;
  while (!list.empty()) taken.insert(ListExtentions::GetRandomAndRemove(list));
  EXPECT_EQ(taken, (std::multiset<int>{1, 2, 3, 4}));
  ExpectedAsserts asserts;
  EXPECT_EQ(ListExtentions::GetRandom(list), 0);  // empty: an assert, then the default
  EXPECT_TRUE(asserts.Contains("the list is empty"));
}

TEST(ListExtentionsTest, SameSeedSamePicks) {
  std::vector<int> first, second;
  const std::vector<int> list{1, 2, 3, 4, 5, 6};
  // Each pass has its own World and seeds after creating it, so both start from the same state.
  for (auto* out : {&first, &second}) {
    World world;
    SharedRandom().Seed(42);
    for (int i = 0; i < 10; ++i) out->push_back(ListExtentions::GetRandom(list));
  }
  EXPECT_EQ(first, second);
}

// The generation rises by one with each Clone call, which tells a deep copy from a plain one.
struct Cell {
  int value = 0;
  int generation = 0;
  Cell Clone() const { return {value, generation + 1}; }
};

TEST(ListExtentionsTest, CloneIsShallowAndDeepCloneUsesEachElementsClone) {
  const std::vector<Cell> cells{{1, 0}, {2, 0}};
  const std::vector<Cell> shallow = ListExtentions::Clone(cells);
  EXPECT_EQ(shallow[1].generation, 0);
  const std::vector<Cell> deep = ListExtentions::DeepClone(cells);
  EXPECT_EQ(deep[0].value, 1);
  EXPECT_EQ(deep[1].generation, 1);
}

TEST(ListExtentionsTest, DespawnCachedListReturnsEveryElementToThePool) {
  World world;
  GameObject* original = GameObject::CreateTemplate("Coin");
  ObjectPool& pool = ObjectPool::Current();
  std::vector<GameObject*> coins{pool.Spawn(original, nullptr), pool.Spawn(original, nullptr)};
  ASSERT_EQ(pool.SpawnedCount(original), 2);
  ListExtentions::DespawnCachedList(coins);
  EXPECT_TRUE(coins.empty());
  // The pool counts by original: both coins move from the spawned to the despawned count and stay
  // available for reuse.
  EXPECT_EQ(pool.SpawnedCount(original), 0);
  EXPECT_EQ(pool.DespawnedCount(original), 2);
}

}  // namespace
}  // namespace korvo::game
