// Random edits between frames: bodies and colliders created, destroyed,
// switched, re-parented, rescaled and moved. Nothing may crash (the address
// sanitizer watches the Bullet objects' lifetimes) and no pose may go bad.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

// Draws each choice from one generator seeded by the argument, so a seed named in a failure
// replays the same edits in the same build. Each of the 400 frames takes three edits, each
// followed by a ray, before the world steps; the poses are judged only after the last frame.
void Churn(unsigned seed) {
  World world;
  world.SetFixedFrameTime(0.02);
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  // One unit thick and centred at y = -0.5, so its top is at y = 0, the lowest height at which
  // things are placed.
  floor->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
  std::mt19937 random(seed);
  auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  // The distribution includes both ends, hence count - 1: pick(4) gives 0 to 3. A count of 0 would
  // be an invalid range, so an empty list must be ruled out first.
  auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  std::vector<Ref<GameObject>> objects;

  for (int frame = 0; frame < 400; ++frame) {
    for (int edit = 0; edit < 3; ++edit) {
      // Destroyed objects leave null refs behind. Dropping them before the pick means target is
      // null only when the list is empty.
      std::erase_if(objects, [](const Ref<GameObject>& ref) { return !ref; });
      GameObject* target = objects.empty()
                               ? nullptr
                               : objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].Get();
      // Two of the twelve values create and two destroy, so neither outweighs the other while
      // there is something to destroy.
      switch (pick(12)) {
        case 0:
        case 1: {
          GameObject* object = GameObject::Create("Thing");
          object->GetTransform()->SetPosition({uniform(-5, 5), uniform(0, 5), uniform(-5, 5)});
          if (pick(2)) object->AddComponent<RigidBody>();
          switch (pick(4)) {
            case 0:
              object->AddComponent<BoxCollider>();
              break;
            case 1:
              object->AddComponent<SphereCollider>();
              break;
            case 2:
              object->AddComponent<CapsuleCollider>();
              break;
            default:
              // Four corners of a tetrahedron and one point inside it (0.3 + 0.3 + 0.3 = 0.9,
              // under the slanted face at 1), which adds nothing to the hull.
              object->AddComponent<ConvexHullCollider>()->SetPoints(
                  {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, 0.3f, 0.3f}});
          }
          if (pick(4) == 0) object->GetComponent<Collider>()->SetTrigger(true);
          objects.emplace_back(object);
          break;
        }
        case 2:
          if (target) Object::Destroy(target);
          break;
        case 3:
          if (target) Object::DestroyImmediate(target);
          break;
        case 4:
          if (target) target->SetActive(!target->ActiveSelf());
          break;
        case 5:
          if (target && target->GetComponent<RigidBody>())
            target->GetComponent<RigidBody>()->SetKinematic(pick(2) == 0);
          break;
        case 6:
          if (target && !objects.empty()) {
            GameObject* parent = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].Get();
            // The parent may be the target itself or one of its descendants. One time in three the
            // target is detached instead.
            if (parent && pick(3))
              target->GetTransform()->SetParent(parent->GetTransform());
            else
              target->GetTransform()->SetParent(nullptr);
          }
          break;
        case 7:
          // One time in five the scale is exactly zero, which flattens the collider to a point.
          if (target)
            target->GetTransform()->SetLocalScale(glm::vec3(pick(5) == 0 ? 0.0f : uniform(0.2f, 2.0f)));
          break;
        case 8:
          if (target) target->GetTransform()->SetPosition({uniform(-5, 5), uniform(0, 5), uniform(-5, 5)});
          break;
        case 9:
          if (target) {
            if (auto* collider = target->GetComponent<Collider>()) collider->SetEnabled(!collider->Enabled());
          }
          break;
        case 10:
          if (target) {
            if (auto* body = target->GetComponent<RigidBody>()) body->SetEnabled(!body->Enabled());
          }
          break;
        default:
          if (target) target->SetLayer(pick(4));
          Physics::IgnoreLayerCollision(pick(4), pick(4), pick(2) == 0);
      }
      // Runs from y = 10 to y = -10, through the floor. The answer is ignored: the query is there
      // to meet the edits before a frame has passed.
      Physics::Raycast(Ray{{uniform(-5, 5), 10, uniform(-5, 5)}, {0, -1, 0}}, 20, kAllLayers, pick(2) == 0);
    }
    world.Frame(0);
  }
  for (const Ref<GameObject>& ref : objects) {
    if (!ref) continue;
    const glm::vec3 p = ref->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << seed;
  }
}

TEST(ChurnTest, RandomEditsKeepTheWorldSound) {
  ExpectedErrors quiet;
  ExpectedAsserts refusedEdits;  // random parenting makes cycles, which are refused
  Log::SetStderrEnabled(false);
  for (unsigned seed : {7u, 11u, 23u, 42u, 99u}) Churn(seed);
  // The switch belongs to Log, not to this test, so left off it would silence later tests too.
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace korvo::testing
