#pragma once
// A world per test, stepped one fixed step per frame, with helpers that build
// the usual bodies and colliders.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo::testing {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    world.SetFixedFrameTime(0.02);
    world.Frame(0);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }

  /// A static box (no body) of the given size centred at position.
  BoxCollider* StaticBox(const std::string& name, const glm::vec3& position,
                         const glm::vec3& size = glm::vec3(1)) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  /// A unit box with a rigid body at position.
  RigidBody* BodyBox(const std::string& name, const glm::vec3& position, bool kinematic = false) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* body = object->AddComponent<RigidBody>();
    body->SetKinematic(kinematic);
    object->AddComponent<BoxCollider>();
    return body;
  }

  static Ray Forward(const glm::vec3& origin) { return Ray{origin, glm::vec3(0, 0, 1)}; }

  World world;
};

}  // namespace korvo::testing
