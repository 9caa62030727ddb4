// Poses, hierarchy changes and their refusals.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/log.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedAsserts;

// Checks world and local poses, sibling order, and the refusal of invalid parents and layers. Make
// creates a named object in the fixture's world and hands back its transform; positions are
// compared through Near, which allows a small error per axis because composing rotations and
// scales isn't exact in floats.
bool Near(const glm::vec3& a, const glm::vec3& b, float epsilon = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, epsilon));
}

class TransformTest : public ::testing::Test {
 protected:
  World world;
  Transform* Make(const char* name) { return GameObject::Create(name)->GetTransform(); }
};

TEST_F(TransformTest, WorldPoseComposesParentScaleRotationAndTranslation) {
  Transform* parent = Make("P");
  Transform* child = Make("C");
  child->SetParent(parent, false);
  parent->SetPosition({0, 0, 10});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  // Worked through: scaled by 2 to (2, 0, 0), turned to (0, 0, -2), then moved by the parent's z
  // of 10 to (0, 0, 8).
  child->SetLocalPosition({1, 0, 0});
  // +90 degrees about y turns +x into -z.
  EXPECT_TRUE(Near(child->Position(), {0, 0, 8}));
  EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(child->InverseTransformPoint(child->Position()), {0, 0, 0}));
  EXPECT_TRUE(Near(parent->Forward(), {1, 0, 0}));
  // Set in world space below a turned and scaled parent, so the local position has to be worked
  // out backwards for the result to read the same.
  child->SetPosition({3, 4, 5});
  EXPECT_TRUE(Near(child->Position(), {3, 4, 5}));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
  Transform* parent = Make("P");
  parent->SetPosition({5, 0, 0});
  Transform* kept = Make("Kept");
  kept->SetPosition({1, 1, 1});
  // Keeping the world pose turns local x into 1 - 5 = -4; keeping the local pose, as below, moves
  // world x to 5 + 1 = 6.
  kept->SetParent(parent, true);
  EXPECT_TRUE(Near(kept->Position(), {1, 1, 1}));
  EXPECT_TRUE(Near(kept->LocalPosition(), {-4, 1, 1}));

  Transform* moved = Make("Moved");
  moved->SetPosition({1, 1, 1});
  moved->SetParent(parent, false);
  EXPECT_TRUE(Near(moved->Position(), {6, 1, 1}));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 300, 170}, {350, 5, 90}};
  for (const glm::vec3& degrees : cases) {
    const glm::quat rotation = EulerToQuat(degrees);
    const glm::quat back = EulerToQuat(QuatToEuler(rotation));
    // Different angles can describe the same rotation, and q and -q are equal as rotations, so the
    // quaternions are compared by the size of their dot product.
    EXPECT_NEAR(std::abs(glm::dot(rotation, back)), 1.0f, 1e-5f)
        << degrees.x << "," << degrees.y << "," << degrees.z;
  }
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform* parent = Make("P");
  Transform* a = Make("A");
  Transform* b = Make("B");
  Transform* c = Make("C");
  for (Transform* t : {a, b, c}) t->SetParent(parent);
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  // The order goes from A, B, C to B, C, A; setting index 0 afterwards restores it.
  a->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(0), b);
  EXPECT_EQ(parent->GetChild(2), a);
  a->SetSiblingIndex(0);
  EXPECT_EQ(parent->GetChild(0), a);
  EXPECT_EQ(parent->Find("C"), c);
}

TEST_F(TransformTest, ReparentingOntoOwnDescendantIsRefused) {
  Transform* parent = Make("P");
  Transform* child = Make("C");
  child->SetParent(parent);
  ExpectedAsserts asserts;
  EXPECT_FALSE(parent->SetParent(child));
  // A transform can't be its own parent either. Both refusals leave the hierarchy as it was.
  EXPECT_FALSE(parent->SetParent(parent));
  EXPECT_EQ(parent->Parent(), nullptr);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_EQ(asserts.Count(), 2);
}

TEST_F(TransformTest, InvalidLayerIsRefused) {
  GameObject* object = GameObject::Create("A");
  object->SetLayer(5);
  ExpectedAsserts asserts;
  object->SetLayer(32);
  object->SetLayer(-1);
  EXPECT_EQ(object->Layer(), 5);
  EXPECT_EQ(asserts.Count(), 2);
}

}  // namespace
}  // namespace korvo
