// Trigger volumes: one call per entry, none for what was inside already.
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace korvo::testing {
namespace {

class EntryRecorder : public Component {
 public:
  void OnTriggerEntered(Collider& other) override { entered.push_back(other.GetGameObject()->Name()); }
  std::vector<std::string> entered;
};

class TriggerTest : public PhysicsTest {
 protected:
  /// A trigger box whose object records its entries.
  EntryRecorder* Volume(const glm::vec3& position, const glm::vec3& size) {
    BoxCollider* box = StaticBox("Volume", position, size);
    box->SetTrigger(true);
    return box->GetGameObject()->AddComponent<EntryRecorder>();
  }
  RigidBody* Ball(const std::string& name, const glm::vec3& position) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    auto* body = object->AddComponent<RigidBody>();
    object->AddComponent<SphereCollider>()->SetRadius(0.25f);
    return body;
  }
};

TEST_F(TriggerTest, FiresOncePerEntry) {
  EntryRecorder* volume = Volume({0, 0, 0}, {4, 1, 4});
  StaticBox("Floor", {0, -5, 0}, {10, 1, 10});
  RigidBody* ball = Ball("Ball", {0, 3, 0});

  Frames(100);  // falls through the volume and comes to rest on the floor
  EXPECT_EQ(volume->entered, std::vector<std::string>{"Ball"});
  EXPECT_LT(ball->GetTransform()->Position().y, -4.0f);

  // Back in, out, and in again: two more entries.
  ball->GetTransform()->SetPosition({0, 0, 0});
  Frames(2);
  ball->GetTransform()->SetPosition({0, -4.2f, 0});
  ball->SetVelocity({0, 0, 0});
  Frames(2);
  ball->GetTransform()->SetPosition({1, 0, 1});
  Frames(2);
  EXPECT_EQ(volume->entered.size(), 3u);
}

TEST_F(TriggerTest, IgnoresWhatWasInsideWhenTheVolumeAppeared) {
  RigidBody* resting = Ball("Resting", {0, 0, 0});
  resting->SetUseGravity(false);
  RigidBody* sleeper = Ball("Sleeper", {1, 0, 0});
  sleeper->SetKinematic(true);
  Frames(3);

  EntryRecorder* volume = Volume({0, 0, 0}, {4, 4, 4});
  Frames(20);
  EXPECT_TRUE(volume->entered.empty());

  // A kinematic body moved in by its transform enters.
  RigidBody* mover = Ball("Mover", {10, 0, 0});
  mover->SetKinematic(true);
  Frames(2);
  for (int i = 0; i < 10; ++i) {
    mover->GetTransform()->Translate({-1, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(volume->entered, std::vector<std::string>{"Mover"});

  // Switching the volume off and on again counts nothing already inside.
  volume->GetComponent<Collider>()->SetEnabled(false);
  Frames(2);
  volume->GetComponent<Collider>()->SetEnabled(true);
  Frames(5);
  EXPECT_EQ(volume->entered.size(), 1u);
}

TEST_F(TriggerTest, StaticCollidersDoNotEnterAndDisabledReceiversHearNothing) {
  EntryRecorder* volume = Volume({0, 0, 0}, {4, 4, 4});
  Frames(2);
  StaticBox("Rock", {0, 0, 0});
  Frames(3);
  EXPECT_TRUE(volume->entered.empty());

  volume->SetEnabled(false);
  Ball("Ball", {0, 0, 0})->SetUseGravity(false);
  Frames(3);
  EXPECT_TRUE(volume->entered.empty());
}

TEST_F(TriggerTest, TriggerOnAMovingBodyFollowsIt) {
  // A sensor child of a kinematic body sweeps over a resting ball.
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->GetTransform()->SetPosition({-10, 0, 0});
  carrier->AddComponent<RigidBody>()->SetKinematic(true);
  GameObject* sensor = GameObject::Create("Sensor");
  sensor->GetTransform()->SetParent(carrier->GetTransform(), false);
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  auto* recorder = sensor->AddComponent<EntryRecorder>();
  Ball("Target", {0, 0, 0})->SetUseGravity(false);
  Frames(2);
  EXPECT_EQ(box->AttachedRigidBody(), carrier->GetComponent<RigidBody>());

  for (int i = 0; i < 20; ++i) {
    carrier->GetTransform()->Translate({1, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(recorder->entered, std::vector<std::string>{"Target"});
}

TEST_F(TriggerTest, ReportsThePartOfABodyThatEntered) {
  EntryRecorder* volume = Volume({0, 0, 0}, {2, 2, 2});
  GameObject* root = GameObject::Create("Dumbbell");
  root->GetTransform()->SetPosition({-10, 0, 0});
  root->AddComponent<RigidBody>()->SetKinematic(true);
  for (const char* name : {"Left", "Right"}) {
    GameObject* end = GameObject::Create(name);
    end->GetTransform()->SetParent(root->GetTransform(), false);
    end->GetTransform()->SetLocalPosition({name[0] == 'L' ? -3.0f : 3.0f, 0, 0});
    end->AddComponent<SphereCollider>()->SetRadius(0.4f);
  }
  Frames(2);
  // Moving right, the right end goes in first; the left follows once the right has left.
  for (int i = 0; i < 16; ++i) {
    root->GetTransform()->Translate({1, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(volume->entered, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(TriggerTest, HookMayDestroyWhatEntered) {
  class Eater : public Component {
   public:
    void OnTriggerEntered(Collider& other) override {
      ++eaten;
      Object::DestroyImmediate(other.GetGameObject());
    }
    int eaten = 0;
  };
  BoxCollider* box = StaticBox("Mouth", {0, 0, 0}, {4, 4, 4});
  box->SetTrigger(true);
  auto* eater = box->GetGameObject()->AddComponent<Eater>();
  auto* second = box->GetGameObject()->AddComponent<EntryRecorder>();
  Frames(2);
  Ball("A", {0, 3, 0});
  Ball("B", {1, 3, 0});
  Frames(40);
  EXPECT_EQ(eater->eaten, 2);
  EXPECT_TRUE(second->entered.empty());  // the collider was gone before its turn
}

}  // namespace
}  // namespace korvo::testing
