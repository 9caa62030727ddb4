// CompoundCollider: several primitive parts acting as one collider towards
// rays, bodies and enabling; bad parts are refused with the old ones kept.
#include <gmock/gmock.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

using CompoundColliderTest = PhysicsTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A dumbbell along x: two balls joined by a thin box, with a body.
CompoundCollider* Dumbbell(const glm::vec3& position, bool kinematic) {
  GameObject* object = GameObject::Create("Dumbbell");
  object->GetTransform()->SetPosition(position);
  object->AddComponent<RigidBody>()->SetKinematic(kinematic);
  auto* collider = object->AddComponent<CompoundCollider>();
  EXPECT_TRUE(collider->SetParts({ColliderPart::Ball(0.3f, {-1, 0, 0}), ColliderPart::Ball(0.3f, {1, 0, 0}),
                                  ColliderPart::Box({2.0f, 0.1f, 0.1f})}));
  return collider;
}

TEST_F(CompoundColliderTest, RaysHitThePartsAndPassTheGapsBetweenThem) {
  CompoundCollider* collider = Dumbbell({0, 0, 5}, true);
  struct Case {
    float x, y;
    bool hits;
    float distance;
  } cases[] = {{-1.0f, 0.0f, true, 4.7f},  // a ball's front
               {1.0f, 0.0f, true, 4.7f},
               {0.0f, 0.0f, true, 4.95f},  // the bar
               {0.0f, 0.2f, false, 0.0f},  // above the bar, between the balls
               {2.0f, 0.0f, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    const auto hit = Physics::Raycast(Forward({c.x, c.y, 0}));
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, collider);
    EXPECT_NEAR(hit->distance, c.distance, 1e-2f);
  }
}

TEST_F(CompoundColliderTest, PartsFollowScaleAndTurnWithTheirRotation) {
  CompoundCollider* collider = Dumbbell({0, 0, 5}, true);
  collider->GetTransform()->SetLocalScale(glm::vec3(2.0f));
  Physics::SyncTransforms();
  // At twice the size the balls sit at x = +-2 with radius 0.6.
  EXPECT_FALSE(Physics::Raycast(Forward({-1.0f, 0.3f, 0})));
  const auto scaled = Physics::Raycast(Forward({-2.0f, 0, 0}));
  ASSERT_TRUE(scaled);
  EXPECT_NEAR(scaled->distance, 4.4f, 1e-2f);

  // A long box turned a quarter turn about z stands up.
  GameObject* post = GameObject::Create("Post");
  post->GetTransform()->SetPosition({10, 0, 5});
  post->AddComponent<CompoundCollider>()->SetParts(
      {ColliderPart::Box({2.0f, 0.2f, 0.2f}, {0, 0.5f, 0}).Turned({0, 0, 90})});
  EXPECT_TRUE(Physics::Raycast(Forward({10, 1.3f, 0})));
  EXPECT_FALSE(Physics::Raycast(Forward({10.8f, 0.5f, 0})));
}

TEST_F(CompoundColliderTest, DisablingItTakesEveryPartOutOfTheWorld) {
  CompoundCollider* collider = Dumbbell({0, 0, 5}, true);
  collider->SetEnabled(false);
  for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_FALSE(Physics::Raycast(Forward({x, 0, 0}))) << x;
  collider->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Forward({1.0f, 0, 0})));
}

TEST_F(CompoundColliderTest, ADroppedCompoundRestsOnItsParts) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  CompoundCollider* collider = Dumbbell({0, 2, 0}, false);
  Frames(200);
  // On its two balls: their centres 0.3 above the floor, the bar clear of it.
  EXPECT_NEAR(collider->GetTransform()->Position().y, 0.3f, 0.02f);
  EXPECT_LT(glm::length(collider->AttachedRigidBody()->Velocity()), 0.05f);
}

TEST_F(CompoundColliderTest, BadPartsAreRefusedAndTheOldOnesKept) {
  CompoundCollider* collider = Dumbbell({0, 0, 5}, true);
  const ColliderPart flat = ColliderPart::Hull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  ColliderPart skewed = ColliderPart::Ball(0.5f);
  skewed.rotation = glm::quat(2.0f, 0.0f, 0.0f, 0.0f);
  ExpectedErrors errors;
  EXPECT_FALSE(collider->SetParts({}));
  EXPECT_FALSE(collider->SetParts({ColliderPart::Ball(0.5f), ColliderPart::Box({1.0f, 0.0f, 1.0f})}));
  EXPECT_FALSE(collider->SetParts({ColliderPart::Capsule(0.2f, 1.0f, 3)}));
  EXPECT_FALSE(collider->SetParts({flat}));
  EXPECT_FALSE(collider->SetParts({ColliderPart::Ball(std::nanf(""))}));
  EXPECT_FALSE(collider->SetParts({skewed}));
  EXPECT_THAT(errors.Lines(),
              ElementsAre(HasSubstr("no parts"), HasSubstr("part 1 is bad"), HasSubstr("axis"),
                          HasSubstr("volume"), HasSubstr("radius"), HasSubstr("rotation")));
  EXPECT_EQ(collider->Parts().size(), 3u);
  EXPECT_TRUE(Physics::Raycast(Forward({1.0f, 0, 0})));
}

}  // namespace
}  // namespace korvo::testing
