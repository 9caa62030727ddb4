/*
 * Checks the small geometry helpers: vector conversions, per-axis rotation limits, the wrapping
 * list and the transform snapshots. The first three tests work on plain values, while the snapshot
 * test builds a parent and child in a World to tell local from world values. Its numbers are
 * chosen so that local position, world position, own scale and combined scale all differ, and a
 * snapshot taking the wrong one fails.
 */
#include "game/core/utils/vector_extentions.h"

#include <gtest/gtest.h>

#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "game/core/utils/circular_list.h"
#include "game/core/utils/transform_data.h"
#include "tests/support/expected_log.h"

namespace korvo::game {
namespace {
using korvo::testing::ExpectedAsserts;

TEST(VectorExtentionsTest, ComponentHelpers) {
  const glm::vec2 v(5.0f, 1.0f);
  EXPECT_EQ(Vector2Extentions::GetVector3AsXY(v), glm::vec3(5, 1, 0));
  EXPECT_EQ(Vector2Extentions::GetVector3AsXZ(v), glm::vec3(5, 0, 1));
  EXPECT_EQ(Vector2Extentions::GetMin(v), 1.0f);
  EXPECT_EQ(Vector2Extentions::GetMax(v), 5.0f);
  // The two components are bounds in either order, here 5 and 1, and both ends count as inside.
  EXPECT_TRUE(Vector2Extentions::IsInBetween(v, 1.0f));
  EXPECT_TRUE(Vector2Extentions::IsInBetween(v, 5.0f));
  EXPECT_FALSE(Vector2Extentions::IsInBetween(v, 5.01f));
  const glm::vec3 w(1, 2, 3);
  EXPECT_EQ(Vector3Extentions::GetVector2AsXZ(w), glm::vec2(1, 3));
  EXPECT_EQ(Vector3Extentions::ZeroZ(w), glm::vec3(1, 2, 0));
  EXPECT_EQ(Vector3Extentions::SetY(w, 9), glm::vec3(1, 9, 3));
}

TEST(QuaternionExtentionsTest, ClampRotationPerAxis) {
  // 90 degrees about x, clamped to [-45, 45]: the x part becomes tan(22.5 degrees).
  const glm::quat q = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  // The x part is divided by w, giving tan(45 degrees) = 1, turned back into an angle of 90
  // degrees, limited to 45 and stored as tan(22.5 degrees), about 0.414. As w is then 1, the
  // result is not of unit length, so normalise it before using it as a rotation.
  const glm::quat clamped = QuaternionExtentions::ClampRotation(q, glm::vec3(-45), glm::vec3(45));
  EXPECT_FLOAT_EQ(clamped.w, 1.0f);
  EXPECT_NEAR(clamped.x, std::tan(glm::radians(22.5f)), 1e-5f);
  EXPECT_NEAR(clamped.y, 0.0f, 1e-6f);
  // Inside the bounds: the same rotation once normalised.
  const glm::quat small = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const glm::quat kept =
      glm::normalize(QuaternionExtentions::ClampRotation(small, glm::vec3(-45), glm::vec3(45)));
  EXPECT_NEAR(glm::dot(kept, small), 1.0f, 1e-5f);
}

TEST(CircularListTest, NeighboursWrapAround) {
  CircularList<int> list{10, 20, 30};
  EXPECT_EQ(list.GetBack(0), 30);
  EXPECT_EQ(list.GetFront(2), 10);
  EXPECT_EQ(list.GetBack(1), 10);
  EXPECT_EQ(list.GetFront(0), 20);
  list.push_back(40);  // a list in every other way
  // Wrapping follows the current length, so position 2 is no longer the last.
  EXPECT_EQ(list.GetFront(2), 40);
  CircularList<int> empty;
  ExpectedAsserts asserts;
  EXPECT_EQ(empty.GetBack(0), 0);  // an assert, then the default
  EXPECT_TRUE(asserts.Contains("the list is empty"));
}

TEST(TransformDataTest, SnapshotsTakeWorldOrLocalPose) {
  World world;
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition({1, 0, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child");
  child->GetTransform()->SetParent(parent->GetTransform(), false);
  child->GetTransform()->SetLocalPosition({0, 1, 0});
  child->GetTransform()->SetLocalScale({3, 3, 3});
  const Transform& t = *child->GetTransform();

  const TransformData world1 = TransformExtentions::GetTransformData(t);
  // The parent's scale of 2 stretches the child's offset of 1 to 2, and the parent's own x of 1 is
  // added. The Scale of this snapshot stays the child's own 3; only the lossy form multiplies it
  // by the parent's 2 to get 6.
  EXPECT_EQ(world1.Position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(world1.Scale(), glm::vec3(3));
  EXPECT_EQ(TransformExtentions::GetLocalTransformData(t).Position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(TransformExtentions::GetTransformDataWithLossyScale(t).Scale(), glm::vec3(6));

  const TransformDataWithDirection local = TransformExtentions::GetLocalTransformDataWithDirection(t);
  EXPECT_EQ(local.ray.origin, glm::vec3(0, 1, 0));
  EXPECT_EQ(local.ray.direction, glm::vec3(0, 0, 1));
  const TransformDataWithDirections directions =
      TransformExtentions::GetTransformDataWithDirectionsAndLossyScale(t);
  EXPECT_EQ(directions.up, glm::vec3(0, 1, 0));
  EXPECT_EQ(directions.transformData.Scale(), glm::vec3(6));
}

}  // namespace
}  // namespace korvo::game
