// The shipped levels' heaps settle into piles: a good share of the objects
// lies buried where the match camera's rays cannot reach it (more as the
// levels grow), every object stays in the bowl, and a resting object is big
// enough on a 540x960 screen to be tapped (the smaller side of the screen
// rectangle its mesh projects to, the thinnest of all resting objects, with
// the touch radius on either side).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "content/items/bowl.h"
#include "content/items/heap.h"
#include "content/items/item_kind.h"
#include "content/items/match_layout.h"
#include "content/korvo/level_files.h"
#include "content/korvo/match_level.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/world/game_object.h"
#include "game/match/match_object.h"
#include "game/match/picking_ray.h"
#include "game/match/screen_targets.h"
#include "tests/content/items/items_fixture.h"

namespace korvo::content {
namespace {

/// The screen rectangle's smaller side, pixels, of the object's mesh as the camera projects it.
float ProjectedSmallerSide(const GameObject& object, const Camera& camera) {
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const MeshFilter* filter : object.GetComponentsInChildren<MeshFilter>()) {
    if (!filter->mesh) continue;
    const glm::mat4 toWorld = filter->GetTransform()->LocalToWorldMatrix();
    for (const glm::vec3& p : filter->mesh->positions) {
      const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
      low = glm::min(low, glm::vec2(screen));
      high = glm::max(high, glm::vec2(screen));
    }
  }
  const glm::vec2 size = high - low;
  return std::min(size.x, size.y);
}

/// Inside the bowl, or at the top of a full pile resting on its rim: the
/// centre no more than a quarter of an item beyond the rim's outer edge.
bool InBowlOrOnItsRim(const glm::vec3& p) {
  const BowlShape shape;
  const glm::vec2 outer =
      shape.floorRadii + shape.wallSpread + shape.rimWidth + 0.25f * kItemSize * kHeapItemScale;
  const glm::vec2 q = glm::vec2(p.x, p.z) / outer;
  return p.y > -0.05f && glm::dot(q, q) <= 1.0f;
}

class LevelHeapTest : public testing::ItemsTest {
 protected:
  LevelHeapTest() {
    Screen::Metrics().drawableSize = {540, 960};
    Screen::Metrics().windowSize = {540, 960};
    GameObject* rig = GameObject::Create("Camera", ActiveScene());
    camera = rig->AddComponent<Camera>();
    PlaceMatchCamera(*camera);
  }
  Camera* camera = nullptr;
};

TEST_F(LevelHeapTest, ShippedHeapsSettleIntoPilesOfTappableObjects) {
  const LevelFolder folder = ReadLevelFolder(DefaultLevelFolder());
  ASSERT_GE(folder.recipes.size(), 30u);
  struct Case {
    size_t position;
    float leastBuriedShare;  // of the objects, no ray from the camera reaches them
  };
  for (const Case& c :
       {Case{1, 0.1f}, Case{folder.recipes.size() / 2, 0.4f}, Case{folder.recipes.size() - 1, 0.5f}}) {
    const LevelRecipe& recipe = folder.recipes[c.position];
    SCOPED_TRACE("level position " + std::to_string(c.position));
    GameObject* bowl = BuildBowl(&ActiveScene());
    GameObject* heap = GameObject::Create("Heap", ActiveScene());
    const std::vector<game::MatchObject*> objects = DropLevelHeap(recipe, heap->GetTransform());
    Frames(500);  // ten seconds: the heap has come to rest
    int buried = 0;
    float smallest = std::numeric_limits<float>::max();
    for (game::MatchObject* object : objects) {
      const glm::vec3 p = object->GetTransform()->Position();
      EXPECT_TRUE(InBowlOrOnItsRim(p)) << object->Name() << " at " << p.x << ", " << p.y << ", " << p.z;
      auto* body = object->GetComponent<RigidBody>();
      EXPECT_LT(glm::length(body->Velocity()), 0.3f) << object->Name() << " still moves";
      game::MatchObject* const one[] = {object};
      if (!game::TopmostVisible(one, object->MatchObjectType(), *camera)) ++buried;
      smallest = std::min(smallest, ProjectedSmallerSide(*object->GetGameObject(), *camera));
    }
    const float share = static_cast<float>(buried) / static_cast<float>(objects.size());
    // A touch picks within the touch radius around an object, so a free side adds the radius to the target.
    const float target = smallest + 2.0f * game::TouchRadius();
    std::printf(
        "level position %zu: %zu objects, %d buried (%.0f%%), thinnest object %.1f px, tap target %.1f px\n",
        c.position, objects.size(), buried, 100.0f * share, smallest, target);
    EXPECT_GE(share, c.leastBuriedShare);
    // Thin kinds seen edge-on (a pencil, a lollipop's disc) are the thinnest; most items are 50 px or more.
    EXPECT_GE(smallest, 12.0f);
    EXPECT_GE(target, 40.0f);
    GameObject::Destroy(heap);
    GameObject::Destroy(bowl);
    Frames(1);
  }
}

// The last copies of a kind, at rest on the empty bowl's floor or on each
// other, are still there to tap: a hollow kind whose tap points all look
// through its own opening (or into another copy nested in it) would leave a
// level that can never be finished.
TEST_F(LevelHeapTest, LastCopiesOfEveryKindAtRestCanBeTapped) {
  for (const ItemKind& kind : ItemKinds()) {
    SCOPED_TRACE(kind.name);
    for (uint32_t seed : {1u, 2u, 3u}) {
      LevelRecipe recipe;
      recipe.items = {ItemCount{kind.matchType, 3}};
      recipe.seed = seed;
      GameObject* bowl = BuildBowl(&ActiveScene());
      GameObject* heap = GameObject::Create("Heap", ActiveScene());
      const std::vector<game::MatchObject*> objects = DropLevelHeap(recipe, heap->GetTransform());
      Frames(300);
      for (game::MatchObject* object : objects) {
        game::MatchObject* const one[] = {object};
        EXPECT_TRUE(game::TopmostVisible(one, kind.matchType, *camera))
            << "seed " << seed << ": a copy at rest cannot be tapped";
      }
      GameObject::Destroy(heap);
      GameObject::Destroy(bowl);
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace korvo::content
