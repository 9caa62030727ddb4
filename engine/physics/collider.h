#pragma once
// Collider: the shape of an object for collisions, rays and trigger volumes.
// A collider belongs to the nearest enabled RigidBody on its object or one of
// its parents and becomes part of that body's shape; without a body it is
// static. A trigger collider is a volume: it pushes nothing and tells the
// components of its object when another collider enters it.
//
// Sizes are in the object's local units and follow the transform's scale.
// Bad sizes are refused by the setters; a shape that the current scale makes
// degenerate stays out of the world (logged once) until it is valid again.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/physics/proxy_info.h"
#include "engine/world/component.h"

class btCollisionShape;
class btCollisionObject;

namespace korvo {

class RigidBody;
class PhysicsWorld;

class Collider : public Component {
 public:
  Collider();
  /// Copies the settings; the copy joins the world when its object is enabled.
  Collider(const Collider& other);
  ~Collider() override;

  /// A trigger collider reports entries instead of colliding.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Offset of the shape from the object's origin, local units.
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  /// Coulomb friction, 0 (ice) and up; a body uses its first collider's values.
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  /// Restitution, 0 (no bounce) to 1 (keeps all speed).
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The body this collider is part of, or null for a static collider.
  RigidBody* AttachedRigidBody() const { return owner_; }
  /// True while the collider is part of the physics world (enabled and valid).
  bool IsInWorld() const;

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  /// Builds the Bullet shape at the given world scale, or returns null and
  /// says why in `reason` when that scale leaves it degenerate.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, std::string& reason) const = 0;
  /// Subclasses call this after a setting that changes the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  float friction_ = 0.5f;
  float bounciness_ = 0.0f;

  // Runtime state, owned by the physics world while registered.
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;  // index in the world's collider list
  RigidBody* owner_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;  // built at builtScale_
  glm::vec3 builtScale_{0.0f};
  std::unique_ptr<btCollisionObject> object_;  // static and trigger colliders only
  physics_detail::ProxyInfo proxy_;
  glm::vec3 localPosition_{0.0f};  // pose relative to the owner body
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint32_t syncedVersion_ = 0;
  int syncedLayer_ = -1;
  bool needsResolve_ = false;
  bool shapeDirty_ = true;
  bool inWorld_ = false;      // object_ is in the Bullet world
  bool inBodyShape_ = false;  // shape_ is part of owner_'s shape
  bool primed_ = false;       // trigger: has seen one step, so later overlaps are entries
  bool refusalLogged_ = false;
};

}  // namespace korvo
