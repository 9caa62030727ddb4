#pragma once
// PhysicsWorld: the Bullet world of one korvo::World, as a module. It keeps
// the registered colliders and bodies in step with their transforms, steps
// Bullet once per FixedStep phase, writes dynamic poses back, and calls the
// trigger hooks in AfterFixed. Game code uses the Physics facade
// (engine/physics/physics.h) and the components; this header is for the engine.
//
// Each fixed step: (1) structural work (new, removed, re-parented or resized
// colliders, rebuilt body shapes, layer changes); (2) transforms edited since
// the last step are pushed (static and kinematic follow, dynamic teleport);
// (3) one Bullet step of Time::FixedDeltaTime(); (4) dynamic poses are written
// to their transforms; (5) new trigger overlaps are queued for AfterFixed.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ray.h"
#include "engine/physics/physics.h"
#include "engine/world/object.h"
#include "engine/world/world.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btPersistentManifold;

namespace korvo {

class Collider;
class RigidBody;

class PhysicsWorld : public WorldModule {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void OnPhase(FramePhase phase) override;

  /// One simulation step of the given length (seconds), as a FixedStep runs it.
  void Step(float seconds);
  /// Applies pending structural changes and pushes every edited transform.
  void SyncTransforms();
  /// Builds what enabled, disabled or resized components asked for (queries call it).
  void ApplyPendingChanges();

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers);

  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const { return matrix_[static_cast<size_t>(layer)]; }

  btDiscreteDynamicsWorld& Bullet() { return *dynamics_; }
  size_t ColliderCount() const { return colliders_.size(); }
  size_t BodyCount() const { return bodies_.size(); }

  // Called by the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void ColliderChanged(Collider& collider);
  void BodyChanged(RigidBody& body);
  void WakeFromRest(RigidBody& body);

 private:
  struct TriggerPair {
    uint64_t triggerId;
    uint64_t otherId;
    Collider* trigger;
    Collider* other;
    bool operator<(const TriggerPair& o) const {
      return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
    }
    bool operator==(const TriggerPair& o) const { return triggerId == o.triggerId && otherId == o.otherId; }
  };
  struct TriggerEntry {
    Ref<Collider> trigger;
    Ref<Collider> other;
  };

  void DetectEdits();
  void Resolve(Collider& collider);
  void Detach(Collider& collider);
  void RebuildBody(RigidBody& body);
  void RemoveBodyFromWorld(RigidBody& body);
  void PlaceColliderObject(Collider& collider);
  void RemoveColliderObject(Collider& collider);
  bool RebuildShapeIfNeeded(Collider& collider);
  void PushBodyPose(RigidBody& body);
  void WriteBack();
  void CollectTriggerPairs();
  void DispatchTriggers();
  void Refilter();
  RigidBody* FindOwner(const Collider& collider) const;
  Collider* PartOf(const RigidBody& body, int childIndex) const;
  void LogRefusal(bool& logged, const char* kind, const std::string& name, const char* reason);
  // Resting bodies (physics_world_rest.cpp).
  static void WatchContactEnds();
  static void NoteContactEnded(btPersistentManifold* const& manifold);
  void WakeRestingBodies();
  void WakeDisturbedNeighbours();
  void RestStillBodies(float seconds);
  void WakeTouching(const btCollisionObject& object);
  void Rest(RigidBody& body);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  struct Filter;
  std::unique_ptr<Filter> filter_;

  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  bool structureDirty_ = false;
  bool refilterAll_ = false;
  int triggerCount_ = 0;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> matrix_;

  std::vector<TriggerPair> currentPairs_;
  std::vector<TriggerPair> nextPairs_;
  std::vector<TriggerEntry> entries_;
  std::vector<TriggerEntry> dispatching_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace korvo
