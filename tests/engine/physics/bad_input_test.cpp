// Bad sizes, poses and hulls are refused with a log line, never simulated,
// and never spread NaN into other bodies.
#include <cmath>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

using BadInputTest = PhysicsTest;

const float kNan = std::nanf("");

TEST_F(BadInputTest, SettersRefuseBadValuesAndKeepThePreviousOnes) {
  // These setters report bad values as failed asserts, not as error lines, so the test needs this
  // kind of capture.
  ExpectedAsserts asserts;
  BoxCollider* box = StaticBox("Box", {0, 0, 5});
  // One bad component refuses the whole vector: zero, negative and NaN each leave the size at (1,
  // 1, 1).
  box->SetSize({0, 1, 1});
  box->SetSize({1, -1, 1});
  box->SetSize({1, kNan, 1});
  EXPECT_EQ(box->Size(), glm::vec3(1));
  box->SetCenter({kNan, 0, 0});
  EXPECT_EQ(box->Center(), glm::vec3(0));

  auto* sphere = GameObject::Create("Sphere")->AddComponent<SphereCollider>();
  sphere->SetRadius(0);
  sphere->SetRadius(kNan);
  EXPECT_EQ(sphere->Radius(), 0.5f);
  auto* capsule = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
  capsule->SetRadius(-1);
  capsule->SetHeight(kNan);
  EXPECT_EQ(capsule->Radius(), 0.5f);
  EXPECT_EQ(capsule->Height(), 2.0f);

  RigidBody* body = BodyBox("Body", {5, 0, 0});
  body->SetMass(0);
  body->SetMass(kNan);
  body->SetVelocity({kNan, 0, 0});
  body->AddForce({0, kNan, 0});
  EXPECT_EQ(body->Mass(), 1.0f);
  // One report for each refused call: four on the box, two on the sphere, two on the capsule and
  // four on the body.
  EXPECT_EQ(asserts.Count(), 12);
  EXPECT_TRUE(asserts.Contains("BoxCollider 'Box': size (0, 1, 1) refused"));

  EXPECT_TRUE(Physics::Raycast(Forward({0, 0, 0})));
  Frames(5);
  // A NaN velocity or force that got through would have turned the position into NaN within these
  // frames.
  EXPECT_TRUE(std::isfinite(body->GetTransform()->Position().y));
}

TEST_F(BadInputTest, ZeroScaleTakesAColliderOutUntilItIsValidAgain) {
  BoxCollider* box = StaticBox("Shrunk", {0, 0, 5});
  // This capture also records warnings, which is the level a zero scale is reported at.
  ExpectedErrors log;
  box->GetTransform()->SetLocalScale(glm::vec3(0));
  Frames(3);
  EXPECT_FALSE(box->IsInWorld());
  EXPECT_FALSE(Physics::Raycast(Forward({0, 0, 0})));
  EXPECT_EQ(log.Count(LogType::Warning), 1);  // once, not every step
  EXPECT_TRUE(log.Contains("'Shrunk' left out of physics"));

  box->GetTransform()->SetLocalScale(glm::vec3(2));
  Frames(1);
  auto hit = Physics::Raycast(Forward({0, 0, 0}));
  ASSERT_TRUE(hit);
  // Scale 2 makes the unit box 2 wide, so its near face lies at 5 - 1 = 4.
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);  // the scale grows the box
}

TEST_F(BadInputTest, NonFinitePosesStayOutOfTheWorld) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The floor's top is at y = 0, so a unit box rests with its centre at 0.5. This body shares the
  // world with the NaN ones and must stay unharmed by them.
  RigidBody* neighbour = BodyBox("Neighbour", {0, 0.5f, 0});
  ExpectedErrors log;

  BoxCollider* lost = StaticBox("Lost", {kNan, 0, 0});
  RigidBody* body = BodyBox("Body", {0, kNan, 0});
  Frames(5);
  EXPECT_FALSE(lost->IsInWorld());
  EXPECT_FALSE(body->IsInWorld());
  EXPECT_TRUE(log.Contains(LogType::Error, "Collider 'Lost' left out of physics"));
  EXPECT_TRUE(log.Contains(LogType::Error, "RigidBody 'Body' left out of physics"));

  // A body that was fine and then gets a NaN pose keeps its last valid one.
  neighbour->GetTransform()->SetPosition({kNan, kNan, 0});
  Frames(5);
  neighbour->GetTransform()->SetPosition({0, 0.5f, 0});
  Frames(5);
  // Had the NaN pose reached the simulation, writing a valid position back would not have been
  // enough to settle here.
  EXPECT_NEAR(neighbour->GetTransform()->Position().y, 0.5f, 0.05f);

  // Fixing the pose brings it in.
  body->GetTransform()->SetPosition({3, 0.5f, 0});
  Frames(1);
  EXPECT_TRUE(body->IsInWorld());
  Frames(20);
  EXPECT_TRUE(std::isfinite(body->GetTransform()->Position().x));
  // Placed at x = 3, clear of the neighbour, the repaired body rests on the floor like any other
  // unit box.
  EXPECT_NEAR(body->GetTransform()->Position().y, 0.5f, 0.05f);
}

TEST_F(BadInputTest, HullsNeedPointsAroundAVolume) {
  ExpectedErrors log;
  auto* hull = GameObject::Create("Hull")->AddComponent<ConvexHullCollider>();
  hull->GetTransform()->SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_FALSE(hull->IsInWorld());  // no points yet
  EXPECT_TRUE(log.Contains(LogType::Warning, "convex hull has no points"));

  // The line and the flat set have four or more points, so counting points is not enough: they
  // must enclose a volume.
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
  } refused[] = {
      {"empty", {}},
      {"flat", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}}},
      {"a line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
      {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
      {"not finite", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, kNan}}},
  };
  for (const Case& c : refused) EXPECT_FALSE(hull->SetPoints(c.points)) << c.what;
  // One error for each refused set. The earlier report about missing points was a warning and is
  // not counted here.
  EXPECT_EQ(log.Count(LogType::Error), 5);

  // An octahedron, with an inner point that the hull drops.
  ASSERT_TRUE(
      hull->SetPoints({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, 0, 0.1f}}));
  // No frame runs after SetPoints, so the query itself has to find the new hull.
  auto hit = Physics::Raycast(Forward({0, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, hull);
  // The octahedron's tip reaches 1 towards the ray from its centre at z = 5, hence 4.
  EXPECT_NEAR(hit->distance, 4.0f, 0.02f);
}

}  // namespace
}  // namespace korvo::testing
