// Ray casts: the first hit, what it reports, and what filters it.
#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

using RaycastTest = PhysicsTest;

// Bullet makes btScalar a double when BT_USE_DOUBLE_PRECISION is defined; this fails if the tests
// are built that way.
TEST(BulletBuild, IsSinglePrecision) { EXPECT_EQ(sizeof(btScalar), sizeof(float)); }

TEST_F(RaycastTest, ReportsNearestColliderWithItsBody) {
  RigidBody* near = BodyBox("Near", {0, 0, 5}, /*kinematic=*/true);
  RigidBody* far = BodyBox("Far", {0, 0, 10}, true);
  StaticBox("Farther", {0, 0, 15});

  auto hit = Physics::Raycast(Forward({0, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near->GetComponent<Collider>());
  EXPECT_EQ(hit->rigidBody, near);
  // The unit box centred at z = 5 has its front face at 5 - 0.5 = 4.5, and the normal points back
  // at the ray.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  // Nearest is about the ray, not creation order.
  auto back = Physics::Raycast(Ray{{0, 0, 20}, {0, 0, -1}});
  ASSERT_TRUE(back);
  // From z = 20 the first face met is that of Farther, at 15.5, and that box has no body to
  // report.
  EXPECT_EQ(back->rigidBody, nullptr);
  EXPECT_NEAR(back->distance, 4.5f, 1e-3f);
  EXPECT_NE(back->collider, far->GetComponent<Collider>());
}

TEST_F(RaycastTest, ColliderWithoutBodyBlocksWhatLiesBehind) {
  BoxCollider* wall = StaticBox("Wall", {0, 0, 3}, {4, 4, 0.2f});
  BodyBox("Behind", {0, 0, 6}, true);

  auto hit = Physics::Raycast(Forward({0, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_EQ(hit->rigidBody, nullptr);
  // The wall is 0.2 thick, so its face is at 3 - 0.1 = 2.9.
  EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
}

TEST_F(RaycastTest, LengthLimitHolds) {
  StaticBox("Target", {0, 0, 10});  // near face at 9.5
  struct Case {
    float maxDistance;
    bool hits;
  } cases[] = {{9.4f, false}, {9.6f, true}, {100.0f, true}, {0.0f, false}, {-1.0f, false}};
  // The first two lengths straddle the face by 0.1 either way. Zero and negative lengths simply
  // find nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(Physics::Raycast(Forward({0, 0, 0}), c.maxDistance).has_value(), c.hits) << c.maxDistance;
  }
  // An unlimited ray still finds something far away, precisely.
  StaticBox("Distant", {50, 0, 5000});
  // Cast at x = 50 so that Target, at x = 0, is out of the way. The face is at 5000 - 0.5, where
  // neighbouring floats are about 0.0005 apart, well inside the tolerance.
  auto hit = Physics::Raycast(Forward({50, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4999.5f, 0.05f);
}

TEST_F(RaycastTest, LayerMasksFilterByTheColliderObjectsLayer) {
  BoxCollider* ignored = StaticBox("Ignored", {0, 0, 3});
  ignored->GetGameObject()->SetLayer(kIgnoreRaycastLayer);
  BoxCollider* tray = StaticBox("Tray", {0, 0, 6});
  tray->GetGameObject()->SetLayer(6);
  BoxCollider* plain = StaticBox("Plain", {0, 0, 9});

  // The three boxes stand in one line, so the one that is hit shows which layers the mask let
  // through. Taking layer 6 out of the default mask, for instance, makes the ray pass Tray and
  // reach Plain.
  struct Case {
    uint32_t mask;
    Collider* expected;
  } cases[] = {
      {kDefaultRaycastLayers, tray},
      {kAllLayers, ignored},
      {kDefaultRaycastLayers & ~LayerBit(6), plain},
      {LayerBit(kIgnoreRaycastLayer), ignored},
      {LayerBit(7), nullptr},
  };
  for (const Case& c : cases) {
    auto hit = Physics::Raycast(Forward({0, 0, 0}), 100.0f, c.mask);
    EXPECT_EQ(hit ? hit->collider : nullptr, c.expected) << std::hex << c.mask;
  }

  // A layer change is seen at once, without a step.
  tray->GetGameObject()->SetLayer(kDefaultLayer);
  plain->GetGameObject()->SetLayer(kIgnoreRaycastLayer);
  // With the old layers this mask would still hit Tray on layer 6. Now Tray is on the default
  // layer, which is masked out, and the other two are on the ignored one.
  auto hit = Physics::Raycast(Forward({0, 0, 0}), 100.0f, kDefaultRaycastLayers & ~LayerBit(kDefaultLayer));
  EXPECT_FALSE(hit);
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
  BoxCollider* volume = StaticBox("Volume", {0, 0, 3});
  volume->SetTrigger(true);
  BoxCollider* solid = StaticBox("Solid", {0, 0, 6});

  auto hit = Physics::Raycast(Forward({0, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, solid);
  auto withTriggers = Physics::Raycast(Forward({0, 0, 0}), 100.0f, kDefaultRaycastLayers, true);
  ASSERT_TRUE(withTriggers);
  // The trigger is the nearer of the two, so once triggers count it hides the solid box.
  EXPECT_EQ(withTriggers->collider, volume);
}

TEST_F(RaycastTest, PartsOfABodyReportTheirOwnColliderAndLayer) {
  GameObject* root = GameObject::Create("Body");
  root->GetTransform()->SetPosition({0, 0, 10});
  auto* body = root->AddComponent<RigidBody>();
  body->SetKinematic(true);
  auto* core = root->AddComponent<SphereCollider>();
  GameObject* arm = GameObject::Create("Arm");
  arm->GetTransform()->SetParent(root->GetTransform(), false);
  // Set after parenting, so it is an offset from the root: the arm stands at (3, 0, 10), clear of
  // the sphere.
  arm->GetTransform()->SetLocalPosition({3, 0, 0});
  auto* armBox = arm->AddComponent<BoxCollider>();

  auto coreHit = Physics::Raycast(Forward({0, 0, 0}));
  ASSERT_TRUE(coreHit);
  EXPECT_EQ(coreHit->collider, core);
  EXPECT_NEAR(coreHit->distance, 9.5f, 1e-2f);
  auto armHit = Physics::Raycast(Forward({3, 0, 0}));
  ASSERT_TRUE(armHit);
  EXPECT_EQ(armHit->collider, armBox);
  EXPECT_EQ(armHit->rigidBody, body);

  // Only the arm changes layer. The second ray shows that the filter goes by the collider's own
  // object and leaves the rest of the body visible.
  arm->SetLayer(kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics::Raycast(Forward({3, 0, 0})));
  EXPECT_TRUE(Physics::Raycast(Forward({0, 0, 0})));
}

TEST_F(RaycastTest, DisabledCollidersLeaveTheWorldAtOnce) {
  BoxCollider* box = StaticBox("Box", {0, 0, 5});
  ASSERT_TRUE(Physics::Raycast(Forward({0, 0, 0})));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Forward({0, 0, 0})));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Forward({0, 0, 0})));
  box->GetGameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Forward({0, 0, 0})));
  // Switched on again first, so that the last miss can only come from the destruction.
  box->GetGameObject()->SetActive(true);
  Object::DestroyImmediate(box->GetGameObject());
  EXPECT_FALSE(Physics::Raycast(Forward({0, 0, 0})));
}

TEST_F(RaycastTest, BadRaysAreRefused) {
  StaticBox("Box", {0, 0, 5});
  ExpectedAsserts asserts;
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}));
  EXPECT_FALSE(Physics::Raycast(Ray{{nan, 0, 0}, {0, 0, 1}}));
  EXPECT_FALSE(Physics::Raycast(Forward({0, 0, 0}), nan));
  // One assert for each refused ray: no direction, a NaN origin and a NaN length.
  EXPECT_EQ(asserts.Count(), 3);
  // A direction that is not unit length is fine.
  auto hit = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 7}});
  ASSERT_TRUE(hit);
  // Distance is in world units, not in multiples of the direction, which would give 4.5 / 7, about
  // 0.64.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace korvo::testing
