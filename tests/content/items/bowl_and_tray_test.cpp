// The bowl keeps a dropped heap together; the tray's slots stand in a row
// inside its trigger volume.
#include <algorithm>
#include <limits>

#include "content/items/bowl.h"
#include "content/items/heap.h"
#include "content/items/item_kind.h"
#include "content/items/tray_visual.h"
#include "engine/physics/physics.h"
#include "engine/world/game_object.h"
#include "tests/content/items/items_fixture.h"

namespace korvo::testing {
namespace {

using BowlTest = ItemsTest;
using TrayTest = ItemsTest;

// Drops 100 items and lets the physics run, then checks where each lies and how fast it still
// moves. No item may be outside the bowl, but a few may still be stirring.
TEST_F(BowlTest, AHeapOfAHundredSettlesInsideTheBowl) {
  content::BuildBowl(&ActiveScene());
  std::vector<GameObject*> templates;
  for (const content::ItemKind& kind : content::ItemKinds())
    templates.push_back(content::BuildItemTemplate(kind));
  const std::vector<GameObject*> heap = content::DropHeap(templates, 100, nullptr, world.GetRandom());
  ASSERT_EQ(heap.size(), 100u);
  Frames(400);  // eight seconds: the last rollers have stopped by then
  int resting = 0;
  float fastest = 0.0f;
  for (GameObject* item : heap) {
    const glm::vec3 p = item->GetTransform()->Position();
    EXPECT_TRUE(content::IsInsideBowl(p)) << item->Name() << " at " << p.x << ", " << p.y << ", " << p.z;
    // In a pile that may crown the rim, not stacked up in a tower.
    EXPECT_LT(p.y, content::BowlShape{}.wallRise + 2.0f * content::kItemSize * content::kHeapItemScale)
        << item->Name();
    auto* body = item->GetComponent<RigidBody>();
    fastest = std::max(fastest, glm::length(body->Velocity()));
    // A body that is awake but slower than 0.05 counts as resting too, so the test does not depend
    // on when the engine puts bodies to sleep.
    if (body->IsSleeping() || glm::length(body->Velocity()) < 0.05f) ++resting;
  }
  // Up to five items may miss the resting limit, but the next check still holds each of them below
  // 0.2.
  EXPECT_GE(resting, 95);
  EXPECT_LT(fastest, 0.2f);
}

// The same checks run on the default shape and on one with unusable values, and the count is
// clamped to 0..2000: -5 gives no points and 5000 gives 2000.
TEST_F(BowlTest, DropPointsStayInsideTheBowlApartForAnyCountAndShape) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  content::BowlShape odd;
  odd.floorRadii = {nan, -3.0f};
  odd.wallRise = -1.0f;
  odd.wallSpread = nan;
  odd.wallSegments = 0;
  for (const content::BowlShape& shape : {content::BowlShape{}, odd}) {
    GameObject* bowl = content::BuildBowl(&ActiveScene(), shape);
    // Holds for the odd shape as well, although it asks for 0 wall segments.
    EXPECT_GE(bowl->GetComponentsInChildren<BoxCollider>().size(), 9u);
    // Points are tested against the clamped shape, since comparisons with the NaN in the raw one
    // would be false whatever the point.
    const content::BowlShape clamped = content::ClampBowlShape(shape);
    for (int count : {-5, 0, 1, 150, 5000}) {
      const std::vector<glm::vec3> points = content::HeapDropPoints(count, world.GetRandom(), shape);
      EXPECT_EQ(points.size(), static_cast<size_t>(std::clamp(count, 0, 2000))) << count;
      for (const glm::vec3& p : points) {
        ASSERT_TRUE(content::IsInsideBowl(p, clamped)) << count << ": " << p.x << ", " << p.y << ", " << p.z;
        ASSERT_GT(p.y, 0.5f) << count;
      }
      // Items that start overlapping are thrown apart hard enough to leave the bowl.
      if (count == 150) {
        // Compares each pair once, 150 × 149 / 2 = 11175 distances. At 2000 points it would be
        // almost two million, so one count stands for the rest.
        for (size_t i = 0; i < points.size(); ++i)
          for (size_t j = i + 1; j < points.size(); ++j)
            ASSERT_GT(glm::distance(points[i], points[j]), 0.75f * content::kHeapSpacing) << i << ", " << j;
      }
    }
  }
  // With no templates to choose from, the heap is empty whatever count is asked for.
  EXPECT_TRUE(content::DropHeap({}, 10, nullptr, world.GetRandom()).empty());
}

// The number of slots is clamped to 1..16: 0 and -4 both build one slot, and 99 builds 16.
TEST_F(TrayTest, SlotsStandLeftToRightInsideTheTrigger) {
  struct Case {
    int asked, built;
  };
  for (Case c : {Case{7, 7}, Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{99, 16}}) {
    SCOPED_TRACE(c.asked);
    content::TrayVisual tray = content::BuildTrayVisual(c.asked, &ActiveScene());
    ASSERT_EQ(tray.slots.size(), static_cast<size_t>(c.built));
    ASSERT_NE(tray.trigger, nullptr);
    EXPECT_TRUE(tray.trigger->IsTrigger());
    EXPECT_EQ(tray.trigger->GetGameObject(), tray.root);
    const glm::vec3 half = tray.trigger->Size() * 0.5f;
    // Lower than any slot's x, so that the first slot passes the spacing check.
    float previousX = -1e9f;
    for (const content::TraySlotVisual& slot : tray.slots) {
      ASSERT_NE(slot.objectParent, nullptr);
      EXPECT_EQ(slot.objectParent->Parent(), slot.slot->GetTransform());
      const glm::vec3 p = slot.objectParent->Position();  // the tray's root is at the origin
      // Checks order and spacing at once: each slot must stand more than 0.9 to the right of the
      // one before.
      EXPECT_GT(p.x, previousX + 0.9f);
      previousX = p.x;
      // Along x the slot needs 0.4 to spare beyond its centre, so one at x = 3 needs a half width
      // above 3.4. In y and z the centre alone has to be inside.
      EXPECT_TRUE(std::abs(p.x) + 0.4f < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z);
    }
  }
  // Templates by default: nothing live.
  content::TrayVisual tray = content::BuildTrayVisual();
  EXPECT_TRUE(tray.root->IsTemplate());
  EXPECT_EQ(tray.slots.size(), 7u);
}

}  // namespace
}  // namespace korvo::testing
