// Bodies at rest: a still body sleeps on its own even while its neighbours
// move, and wakes when its support goes, when something runs into it, or when
// it is pushed.
#include <functional>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace korvo::testing {
namespace {

using RestTest = PhysicsTest;

/// Something done to a body, named for the test's name.
struct BodyAction {
  // Becomes the last part of the test's name, so it must be unique within its suite and use only
  // characters GoogleTest accepts there.
  const char* name;
  std::function<void(RigidBody&)> act;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BodyAction's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const BodyAction& action, std::ostream* out) { *out << action.name; }
std::string NameOf(const ::testing::TestParamInfo<BodyAction>& info) { return info.param.name; }

class SupportTest : public PhysicsTest, public ::testing::WithParamInterface<BodyAction> {};

TEST_P(SupportTest, WhatAStackRestsOnFallsWhenItsBottomIsTakenAway) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* bottom = BodyBox("Bottom", {0, 0.5f, 0});
  RigidBody* middle = BodyBox("Middle", {0, 1.5f, 0});
  RigidBody* top = BodyBox("Top", {0, 2.5f, 0});
  Frames(100);
  // The stack has to be asleep first, or the fall would say nothing about waking. Two simulated
  // seconds are allowed for that.
  ASSERT_TRUE(bottom->IsSleeping() && middle->IsSleeping() && top->IsSleeping());

  GetParam().act(*bottom);
  Frames(60);
  // Each box comes down by one box height: the middle from 1.5 to 0.5, the top from 2.5 to 1.5.
  EXPECT_NEAR(middle->GetTransform()->Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(top->GetTransform()->Position().y, 1.5f, 0.05f);
  // Picked as before: a ray down the stack meets the box now on top.
  auto hit = Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidBody, top);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SupportTest,
    ::testing::Values(
        BodyAction{"Picked",
                   [](RigidBody& body) {
                     // Made kinematic first, so the body stays where it is instead of falling
                     // through the floor once its collider is off.
                     body.SetKinematic(true);
                     body.GetComponent<Collider>()->SetEnabled(false);
                   }},
        BodyAction{"ColliderOff", [](RigidBody& body) { body.GetComponent<Collider>()->SetEnabled(false); }},
        BodyAction{"Deactivated", [](RigidBody& body) { body.GetGameObject()->SetActive(false); }},
        BodyAction{"Destroyed", [](RigidBody& body) { Object::Destroy(body.GetGameObject()); }}),
    NameOf);

TEST_F(RestTest, ARestingBodyRidesOnASupportThatStartsToSlide) {
  // Held as static, it would stay put while the box under it slides away.
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* bottom = BodyBox("Bottom", {0, 0.5f, 0});
  RigidBody* top = BodyBox("Top", {0, 1.5f, 0});
  Frames(100);
  ASSERT_TRUE(top->IsSleeping());
  for (int frame = 0; frame < 100; ++frame) {  // slow: the floor's friction keeps it under 0.4 m/s
    // Set anew each frame because friction keeps braking it. Unbraked it would cover 0.45 * 2 s =
    // 0.9, so the 0.5 asked for below leaves room for the loss.
    bottom->SetVelocity({0.45f, 0, 0});
    world.Frame(0);
  }
  EXPECT_GT(bottom->GetTransform()->Position().x, 0.5f);
  // A top box left behind would still be near x = 0, more than 0.5 away from the bottom one.
  EXPECT_NEAR(top->GetTransform()->Position().x, bottom->GetTransform()->Position().x, 0.15f);
  EXPECT_NEAR(top->GetTransform()->Position().y, 1.5f, 0.05f);
}

TEST_F(RestTest, AStillBodySleepsWhileANeighbourKeepsMoving) {
  // Close enough that Bullet counts them as one island, not touching.
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* still = BodyBox("Still", {0, 0.5f, 0});
  // Unit boxes 1.02 apart leave a gap of 0.02.
  RigidBody* hopping = BodyBox("Hopping", {1.02f, 0.5f, 0});
  for (int frame = 0; frame < 150; ++frame) {
    // A small hop every 0.2 s keeps this body from settling long enough to sleep.
    if (frame % 10 == 0) hopping->SetVelocity({0, 0.3f, 0});
    world.Frame(0);
  }
  EXPECT_TRUE(still->IsSleeping());
  EXPECT_FALSE(hopping->IsSleeping());
  EXPECT_NEAR(still->GetTransform()->Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(still->GetTransform()->Position().y, 0.5f, 0.02f);
}

TEST_F(RestTest, AFallingBodyWakesWhatItLandsOn) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* below = BodyBox("Below", {0, 0.5f, 0});
  Frames(100);
  ASSERT_TRUE(below->IsSleeping());
  // Its centre at x = 0.7 is beyond the lower box's edge at 0.5, with only 0.3 of its width over
  // the box.
  BodyBox("Falling", {0.7f, 4.0f, 0.0f});  // lands on the edge and tips off
  bool woke = false;
  for (int frame = 0; frame < 60; ++frame) {
    world.Frame(0);
    // Remembered over all the frames, since the box may be asleep again by the last one.
    woke = woke || !below->IsSleeping();
  }
  EXPECT_TRUE(woke);
}

class RestingPushTest : public PhysicsTest, public ::testing::WithParamInterface<BodyAction> {};

TEST_P(RestingPushTest, MovesABodyThatWasResting) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* body = BodyBox("Body", {0, 0.5f, 0});
  Frames(100);
  ASSERT_TRUE(body->IsSleeping());
  GetParam().act(*body);
  Frames(10);
  // The box rests at 0.5 and has 0.2 s to rise by 0.1. The velocity case, for example, gains about
  // 4 * 0.2 - 0.2 = 0.6 under ordinary gravity.
  EXPECT_GT(body->GetTransform()->Position().y, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Pushes, RestingPushTest,
                         ::testing::Values(BodyAction{"Impulse",
                                                      [](RigidBody& body) {
                                                        body.AddImpulse({0, 5, 0});
                                                      }},
                                           BodyAction{"Velocity",
                                                      [](RigidBody& body) {
                                                        body.SetVelocity({0, 4, 0});
                                                      }},
                                           BodyAction{"Force",
                                                      [](RigidBody& body) {
                                                        body.AddForce({0, 500, 0});
                                                      }},
                                           BodyAction{"Teleport",
                                                      [](RigidBody& body) {
                                                        body.GetTransform()->SetPosition({0, 3, 0});
                                                      }},
                                           BodyAction{"GravityUp",
                                                      [](RigidBody&) {
                                                        // Leaves the body itself untouched, so the change of
                                                        // gravity alone has to wake it. In 0.2 s it rises
                                                        // about 0.2, the smallest margin for which the 0.6
                                                        // limit must leave room.
                                                        Physics::SetGravity({0, 9.81f, 0});
                                                      }}),
                         NameOf);

}  // namespace
}  // namespace korvo::testing
