/*
 * Builds the bowl from five boxes without bodies, then hangs a grid of pieces over its floor,
 * cycling through box, ball and capsule. Place, turn and shape follow from a piece's index alone,
 * so equal counts start from equal piles. Nothing is stepped here; the caller runs the frames and
 * watches the returned bodies, which are in creation order.
 */
#pragma once
// A bowl (a floor and four leaning walls) with a pile of mixed bodies dropped
// into it; shared by the settling tests.
#include <vector>

#include "engine/physics/physics.h"
#include "engine/world/game_object.h"

namespace korvo::testing {

inline std::vector<RigidBody*> BuildBowlAndPile(int count) {
  auto wall = [](const glm::vec3& position, const glm::vec3& size, const glm::vec3& euler) {
    GameObject* object = GameObject::Create("Wall");
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetEulerAngles(euler);
    object->AddComponent<BoxCollider>()->SetSize(size);
  };
  wall({0, -0.5f, 0}, {8, 1, 8}, {0, 0, 0});
  wall({4.5f, 2, 0}, {1, 6, 9}, {0, 0, -20});  // tops lean outwards
  wall({-4.5f, 2, 0}, {1, 6, 9}, {0, 0, 20});
  wall({0, 2, 4.5f}, {9, 6, 1}, {20, 0, 0});
  wall({0, 2, -4.5f}, {9, 6, 1}, {-20, 0, 0});

  std::vector<RigidBody*> bodies;
  for (int i = 0; i < count; ++i) {
    GameObject* object = GameObject::Create("Piece");
    // Layers of 6 by 6, filled along x, then z, then upwards: piece 40 has x = 4, z = 0, y = 1 and
    // starts at (1.5, 2.6, -2.5).
    const int x = i % 6;
    const int z = (i / 6) % 6;
    const int y = i / 36;
    object->GetTransform()->SetPosition({-2.5f + x * 1.0f, 1.5f + y * 1.1f, -2.5f + z * 1.0f});
    object->GetTransform()->SetEulerAngles({i * 17.0f, i * 31.0f, 0});
    auto* body = object->AddComponent<RigidBody>();
    switch (i % 3) {
      case 0:
        object->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        break;
      case 1:
        object->AddComponent<SphereCollider>()->SetRadius(0.35f);
        break;
      default: {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(0.8f);
      }
    }
    bodies.push_back(body);
  }
  return bodies;
}

}  // namespace korvo::testing
