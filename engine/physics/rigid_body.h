#pragma once
// RigidBody: puts its object under physics. Its shape is every enabled
// collider on the object and its children (down to the next body); its
// centre of mass is the object's origin.
//
// A dynamic body moves by physics and writes its object's world pose after
// every step; setting that pose yourself teleports it. A kinematic body
// follows its transform (pushing dynamic bodies on its way) and is not moved
// by physics.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/proxy_info.h"
#include "engine/world/component.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace korvo {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
 public:
  RigidBody();
  /// Copies the settings and velocities; the copy joins the world when enabled.
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  /// Kilograms; positive and finite (others are refused).
  float Mass() const { return mass_; }
  void SetMass(float kilograms);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  /// Linear damping, fraction of velocity lost per second (0..1).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular damping, fraction of spin lost per second (0..1).
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// World-space metres per second.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& metresPerSecond);
  /// World-space radians per second.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  /// Newtons, applied through the centre of mass during the next step only.
  void AddForce(const glm::vec3& newtons);
  /// Newton-seconds, changes the velocity at once.
  void AddImpulse(const glm::vec3& newtonSeconds);

  /// A body at rest for a while sleeps until something touches or wakes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// True while the body simulates (enabled, with a valid pose).
  bool IsInWorld() const { return inWorld_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;

  void ApplySettings();
  void Activate();  // wakes it, from rest too

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  glm::vec3 velocity_{0.0f};  // kept while there is no Bullet body
  glm::vec3 angularVelocity_{0.0f};

  // Runtime state, owned by the physics world while registered.
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;  // the shape of a body without colliders
  std::vector<Collider*> colliders_;         // attached solid colliders
  std::vector<Collider*> shapeColliders_;    // those in the shape, in compound child order
  std::vector<Collider*> triggers_;          // attached trigger colliders
  physics_detail::ProxyInfo proxy_;
  uint32_t syncedVersion_ = 0;
  int syncedLayer_ = -1;
  bool shapeDirty_ = true;
  bool inWorld_ = false;
  bool awake_ = false;           // was active after the last step, so its pose is still written
  bool resting_ = false;         // held still as if static until something disturbs it
  glm::vec3 restInertia_{0.0f};  // its inertia while resting, to give back when it wakes
  float stillTime_ = 0.0f;       // seconds it has barely moved
  bool contactLost_ = false;     // while resting: a contact of it ended, so it wakes
  bool refusalLogged_ = false;
};

}  // namespace korvo
