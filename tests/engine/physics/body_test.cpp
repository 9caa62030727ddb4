// Rigid bodies: transforms both ways, velocity, gravity, sleep, kinematic.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/physics/pile_support.h"
#include "tests/support/counting_allocator.h"

namespace korvo::testing {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, DynamicBodyFallsAndWritesItsTransform) {
  RigidBody* body = BodyBox("Falling", {0, 10, 0});
  Frames(50);  // one second
  const glm::vec3 position = body->GetTransform()->Position();
  // The closed form gives 5.095. Stepping velocity before position, 50 steps of 0.02 s fall about
  // 5.00 instead of 4.905, so the tolerance has to cover roughly 0.1.
  EXPECT_NEAR(position.y, 10.0f - 0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(body->Velocity().y, -9.81f, 0.1f);

  body->SetUseGravity(false);
  // SetVelocity replaces the whole vector, so the fall speed is gone too. That is why y may be
  // held to 1e-4 below while x covers 2 units in one second.
  body->SetVelocity({2, 0, 0});
  const float y = body->GetTransform()->Position().y;
  Frames(50);
  EXPECT_NEAR(body->GetTransform()->Position().x, 2.0f, 0.05f);
  EXPECT_NEAR(body->GetTransform()->Position().y, y, 1e-4f);
}

TEST_F(BodyTest, SettingTheTransformTeleportsADynamicBody) {
  RigidBody* body = BodyBox("Body", {0, 0, 0});
  body->SetUseGravity(false);
  Frames(1);
  body->GetTransform()->SetPosition({5, 5, 5});
  Frames(1);
  EXPECT_NEAR(body->GetTransform()->Position().x, 5.0f, 1e-4f);
  // The transform would read 5 even if Bullet had never heard of the move; the ray asks the
  // physics world itself.
  auto hit = Physics::Raycast(Forward({5, 5, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidBody, body);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  RigidBody* paddle = BodyBox("Paddle", {0, 0, 0}, /*kinematic=*/true);
  RigidBody* ball = BodyBox("Ball", {3, 0, 0});
  ball->SetUseGravity(false);
  Frames(1);
  for (int i = 0; i < 50; ++i) {
    // 0.1 per frame is 5 units per second, and the last position is 4.9.
    paddle->GetTransform()->SetPosition({i * 0.1f, 0, 0});
    Frames(1);
    const glm::vec3 expected(i * 0.1f, 0, 0);
    ASSERT_LT(glm::distance(paddle->GetTransform()->Position(), expected), 1e-5f)
        << i;  // never moved by physics
  }
  // Bullet's own pose agrees with the transform, and the ball was pushed along.
  auto hit = Physics::Raycast(Ray{{4.9f, 5, 0}, {0, -1, 0}});
  // Shot straight down at x = 4.9, the paddle's last place.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidBody, paddle);
  // 5.4 is the paddle's right face (4.9 + 0.5), so the ball's centre must have been driven clear
  // of it.
  EXPECT_GT(ball->GetTransform()->Position().x, 5.4f);
  EXPECT_GT(ball->Velocity().x, 1.0f);

  // Rotation is followed too.
  paddle->GetTransform()->SetPosition({0, 10, 0});
  paddle->GetTransform()->SetEulerAngles({0, 0, 45});
  Frames(1);
  // x = 0.69 lies outside an unrotated unit box, which ends at 0.5, but inside the corner that
  // points along x after a 45 degree turn.
  auto corner = Physics::Raycast(Ray{{0.69f, 10, -5}, {0, 0, 1}});
  EXPECT_TRUE(corner);  // a rotated unit box reaches 0.707 along x
}

TEST_F(BodyTest, StaticColliderFollowsItsTransform) {
  BoxCollider* box = StaticBox("Door", {0, 0, 5});
  box->GetTransform()->SetPosition({10, 0, 5});
  // The edit reaches the physics world with the step; the ray along the old place must then miss
  // and the one along the new place must hit.
  Frames(1);
  EXPECT_FALSE(Physics::Raycast(Forward({0, 0, 0})));
  EXPECT_TRUE(Physics::Raycast(Forward({10, 0, 0})));
  // Without a step, SyncTransforms pushes the edit.
  box->GetTransform()->SetPosition({20, 0, 5});
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast(Forward({20, 0, 0})));
}

TEST_F(BodyTest, KinematicSwitchFreezesAndReleases) {
  RigidBody* body = BodyBox("Body", {0, 10, 0});
  Frames(10);
  body->SetKinematic(true);
  // Read after the switch, so any drift over the next twenty frames shows, including speed left
  // over from the fall.
  const float y = body->GetTransform()->Position().y;
  Frames(20);
  EXPECT_FLOAT_EQ(body->GetTransform()->Position().y, y);
  EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
  body->SetKinematic(false);
  Frames(20);
  // From rest, 20 frames (0.4 s) fall about 0.78, enough to clear the 0.5 asked for. Had the body
  // stayed kinematic or asleep, it would not have moved.
  EXPECT_LT(body->GetTransform()->Position().y, y - 0.5f);
}

TEST_F(BodyTest, ChildCollidersJoinTheBodyAndLeaveIt) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* root = GameObject::Create("Dumbbell");
  root->GetTransform()->SetPosition({0, 3, 0});
  // Only the root has a RigidBody. The spheres sit on child objects and must find it through their
  // parent.
  auto* body = root->AddComponent<RigidBody>();
  std::vector<SphereCollider*> ends;
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::Create("End");
    end->GetTransform()->SetParent(root->GetTransform(), false);
    end->GetTransform()->SetLocalPosition({x, 0, 0});
    ends.push_back(end->AddComponent<SphereCollider>());
  }
  // Two seconds: the 2.5 units down to the floor take about 0.7 s, and the rest is for settling.
  Frames(100);
  EXPECT_EQ(ends[0]->AttachedRigidBody(), body);
  // Resting on both balls (radius 0.5): the body's origin sits at 0.5.
  EXPECT_NEAR(root->GetTransform()->Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(ends[1]->GetTransform()->Position().x, 1.0f, 0.1f);

  // Without its body the colliders are static where they stand.
  body->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(ends[0]->AttachedRigidBody(), nullptr);
  EXPECT_TRUE(ends[0]->IsInWorld());
  auto hit = Physics::Raycast(Ray{{-1, 5, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  // The sphere stays in the world at x = -1 as a static collider, so the hit names the collider
  // but no body.
  EXPECT_EQ(hit->collider, ends[0]);
  EXPECT_EQ(hit->rigidBody, nullptr);
}

TEST_F(BodyTest, DisablingOnePartShrinksTheBody) {
  GameObject* root = GameObject::Create("Pair");
  root->GetTransform()->SetPosition({0, 0, 10});
  root->AddComponent<RigidBody>()->SetKinematic(true);
  std::vector<BoxCollider*> parts;
  for (float x : {-2.0f, 2.0f}) {
    GameObject* part = GameObject::Create("Part");
    part->GetTransform()->SetParent(root->GetTransform(), false);
    part->GetTransform()->SetLocalPosition({x, 0, 0});
    parts.push_back(part->AddComponent<BoxCollider>());
  }
  // No frame runs in this test: creation, disabling and deactivation must all be visible to the
  // very next query.
  ASSERT_TRUE(Physics::Raycast(Forward({-2, 0, 0})));
  parts[0]->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Forward({-2, 0, 0})));
  EXPECT_TRUE(Physics::Raycast(Forward({2, 0, 0})));
  parts[0]->SetEnabled(true);
  // The other way to remove a part: the whole object is deactivated instead of one component being
  // disabled. Bringing back the first part must not bring this one with it.
  parts[1]->GetGameObject()->SetActive(false);
  EXPECT_TRUE(Physics::Raycast(Forward({-2, 0, 0})));
  EXPECT_FALSE(Physics::Raycast(Forward({2, 0, 0})));
}

TEST_F(BodyTest, CopiesOfATemplateSimulateAndTheTemplateDoesNot) {
  GameObject* prototype = GameObject::CreateTemplate("Crate");
  prototype->AddComponent<RigidBody>()->SetMass(2.0f);
  auto* shape = prototype->AddComponent<BoxCollider>();
  shape->SetSize({0.5f, 0.5f, 0.5f});
  shape->SetFriction(0.7f);
  shape->SetBounciness(0.25f);
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* a = GameObject::Instantiate(prototype, {-2, 3, 0}, glm::quat(1, 0, 0, 0));
  GameObject* b = GameObject::Instantiate(prototype, {2, 5, 0}, glm::quat(1, 0, 0, 0));
  Frames(150);
  // Half of the copied 0.5 size. If the copy had kept a default unit box, it would rest at 0.5.
  EXPECT_NEAR(a->GetTransform()->Position().y, 0.25f, 0.03f);
  EXPECT_NEAR(b->GetTransform()->Position().y, 0.25f, 0.03f);
  EXPECT_EQ(b->GetComponent<RigidBody>()->Mass(), 2.0f);
  EXPECT_EQ(b->GetComponent<BoxCollider>()->Friction(), 0.7f);
  EXPECT_EQ(b->GetComponent<BoxCollider>()->Bounciness(), 0.25f);
  EXPECT_FALSE(prototype->GetComponent<BoxCollider>()->IsInWorld());
  // At x = 0 the ray passes between the copies at -2 and 2 and meets the floor, which has no body.
  // The result is read without a check because the floor is surely there.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 100, kAllLayers)->rigidBody);
}

TEST_F(BodyTest, LayerMatrixLetsBodiesPassThrough) {
  BoxCollider* floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  floor->GetGameObject()->SetLayer(8);
  RigidBody* ghost = BodyBox("Ghost", {-2, 2, 0});
  ghost->GetGameObject()->SetLayer(9);
  RigidBody* solid = BodyBox("Solid", {2, 2, 0});
  Physics::IgnoreLayerCollision(8, 9);
  // Asked in the reverse order: the rule belongs to the pair, not to a direction. The next line
  // checks that other pairs keep colliding.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
  Frames(100);
  EXPECT_NEAR(solid->GetTransform()->Position().y, 0.5f, 0.05f);
  // Two seconds of free fall from y = 2 end far below -5, so a ghost merely sinking into the floor
  // would not pass.
  EXPECT_LT(ghost->GetTransform()->Position().y, -5.0f);

  // Collisions come back, for bodies already under way too.
  Physics::IgnoreLayerCollision(8, 9, false);
  ghost->GetTransform()->SetPosition({-2, 2, 0});
  // A teleport leaves the velocity to be set apart; without this the ghost would start again with
  // the speed of its long fall.
  ghost->SetVelocity({0, 0, 0});
  Frames(100);
  EXPECT_NEAR(ghost->GetTransform()->Position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, MaterialsMakeBodiesBounceAndSlide) {
  StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  RigidBody* ball = BodyBox("Ball", {0, 3, 0});
  ball->GetComponent<Collider>()->SetBounciness(0.9f);
  RigidBody* dull = BodyBox("Dull", {5, 3, 0});
  // Bullet multiplies the two objects' values, so the floor's 0 would cancel it.
  GameObject::Find("Floor")->GetComponent<Collider>()->SetBounciness(1.0f);
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    world.Frame(0);
    const float y = ball->GetTransform()->Position().y;
    // A resting box has its centre at 0.5, so below 0.6 means it has touched down. Only heights
    // after that count, or the drop height of 3 would pass as a bounce.
    if (y < 0.6f) landed = true;
    if (landed) highest = std::max(highest, y);
  }
  // With a product of 0.9 the ball keeps about 0.81 of its 2.5 drop and returns to about 2.5; 1.5
  // leaves room for losses in the solver.
  EXPECT_GT(highest, 1.5f);
  EXPECT_LT(dull->GetTransform()->Position().y, 0.6f);

  RigidBody* slider = BodyBox("Slider", {-10, 0.5f, 10});
  RigidBody* sticky = BodyBox("Sticky", {-10, 0.5f, -10});
  // Friction multiplies as well, so 0 here cancels whatever the floor has.
  slider->GetComponent<Collider>()->SetFriction(0.0f);
  sticky->GetComponent<Collider>()->SetFriction(1.0f);
  Frames(2);
  slider->SetVelocity({3, 0, 0});
  sticky->SetVelocity({3, 0, 0});
  Frames(50);
  // Without friction, 3 units per second for one second lead from -10 to about -7. The sticky box
  // must stop within one unit.
  EXPECT_GT(slider->GetTransform()->Position().x, -7.5f);
  EXPECT_LT(sticky->GetTransform()->Position().x, -9.0f);
}

TEST_F(BodyTest, SleepAndWake) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* body = BodyBox("Body", {0, 0.5f, 0});
  // Bullet puts a body to sleep only after it has been slow for a while, two seconds by default,
  // so the wait is four seconds.
  Frames(200);
  EXPECT_TRUE(body->IsSleeping());
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  // With mass 1 the impulse gives 5 units per second upward: after 0.1 s the box is more than 0.4
  // above its rest height.
  body->AddImpulse({0, 5, 0});
  Frames(5);
  EXPECT_GT(body->GetTransform()->Position().y, 0.6f);
  // Sleep is forced here, while the body is still in the air; it needs no quiet time first.
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
}

// What is left of one run: plain values that stay valid after the run's world is gone. fastest is
// the highest speed of any body at the end.
struct PileResult {
  std::vector<glm::vec3> positions;
  int sleeping = 0;
  float fastest = 0;
};

// Builds a world of its own for each call, so two runs share no bodies or contacts and start from
// the same state.
PileResult RunPile(int frames) {
  World world;
  world.SetFixedFrameTime(0.02);
  world.Frame(0);
  std::vector<RigidBody*> bodies = BuildBowlAndPile(150);
  for (int i = 0; i < frames; ++i) world.Frame(0);
  PileResult result;
  for (RigidBody* body : bodies) {
    result.positions.push_back(body->GetTransform()->Position());
    result.sleeping += body->IsSleeping() ? 1 : 0;
    result.fastest = std::max(result.fastest, glm::length(body->Velocity()));
  }
  return result;
}

TEST(PileTest, ComesToRestInsideTheBowlTheSameWayEveryRun) {
  const PileResult first = RunPile(600);
  const PileResult second = RunPile(600);
  // An assert, since the loop below relies on this size and also indexes the second run with it.
  ASSERT_EQ(first.positions.size(), 150u);
  for (size_t i = 0; i < first.positions.size(); ++i) {
    const glm::vec3 p = first.positions[i];
    EXPECT_EQ(p, second.positions[i]) << i;  // bit for bit
    // Bounds around the bowl: a body pushed through the wall or the bottom, or thrown out, falls
    // outside them.
    EXPECT_TRUE(std::abs(p.x) < 6 && std::abs(p.z) < 6 && p.y > -0.1f && p.y < 6) << i;
  }
  EXPECT_LT(first.fastest, 0.2f);
  // Up to nine of the 150 may still be awake, as long as the speed check above holds for them too.
  EXPECT_GT(first.sleeping, 140);
}

TEST_F(BodyTest, SteadyFramesAndRaysAllocateNothing) {
  BuildBowlAndPile(40);
  BoxCollider* sensor = StaticBox("Sensor", {0, 1, 0}, {3, 1, 3});
  // The trigger overlaps the pile's space, so the measured frames include the trigger handling as
  // well as contacts.
  sensor->SetTrigger(true);
  Frames(100);  // lists and Bullet's pools have grown to their size
  // Counting starts after the warm-up and covers both the frames and the rays, which walk from x =
  // 0 to 1.9.
  AllocationScope scope;
  for (int i = 0; i < 20; ++i) {
    world.Frame(0);
    EXPECT_TRUE(Physics::Raycast(Ray{{i * 0.1f, 10, 0}, {0, -1, 0}}));
  }
  EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace korvo::testing
