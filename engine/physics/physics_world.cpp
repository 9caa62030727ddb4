// Sections: set-up and teardown; registration; structure (ownership, shapes,
// bodies); per-step synchronisation; triggers; ray casts; settings.
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/world/game_object.h"

namespace korvo {

using namespace physics_detail;

namespace {

// Reads back the ProxyInfo that PlaceColliderObject and RebuildBody store in the user pointer. The
// result is null for a null object or one that was never given a proxy.
const ProxyInfo* InfoOf(const btCollisionObject* object) {
  return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

/// Which pairs of objects Bullet should look at in detail.
bool PairWanted(const ProxyInfo& a, const ProxyInfo& b, const std::array<uint32_t, 32>& matrix) {
  // One lookup is enough because SetLayerCollision keeps the matrix symmetric. For layers 0 and 2
  // this tests bit 2 of row 0.
  if (!(matrix[static_cast<size_t>(a.layer)] & LayerBit(b.layer))) return false;
  // The null test matters: two colliders without a body both have a null body here and must not
  // count as parts of the same one.
  if (a.body && a.body == b.body) return false;  // parts of one body never meet
  if (a.trigger && b.trigger) return false;
  // A trigger can only meet something if at least one side can move, so a bodiless trigger ignores
  // bodiless colliders but sees kinematic and dynamic bodies.
  if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
  // Solid pairs need a dynamic side. Kinematic against static or kinematic produces no contacts,
  // since neither side could respond to them.
  return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

// The tolerance absorbs rounding when Resolve recomputes a local pose, so a collider that merely
// travels with its body does not force a rebuild.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f)));
}
// The absolute value is needed because q and -q describe the same rotation.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

constexpr size_t kTriggerPairReserve = 64;

}  // namespace

// Bullet consults this when two bounding boxes begin to overlap, not on every step. A change to a
// proxy's layer, motion or trigger flag, or to the matrix, therefore takes effect only once the
// object is removed and added again.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  const PhysicsWorld* owner = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return true;
    return PairWanted(*a, *b, owner->matrix_);
  }
};

// ---- set-up and teardown ----------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : WorldModule(world) {
  static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be the single-precision build");
  // Every bit of every row is set, so all layer pairs collide until SetLayerCollision clears some.
  matrix_.fill(kAllLayers);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The dynamics world keeps plain pointers to the four objects made above, so they must outlive
  // it.
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(ToBullet(gravity_));
  // Static objects only move when we move them, and we update their bounds then.
  dynamics_->setForceUpdateAllAabbs(false);
  // The pair cache stores only a pointer to the filter, which is why this class owns it.
  filter_ = std::make_unique<Filter>();
  filter_->owner = this;
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  WatchContactEnds();
  currentPairs_.reserve(kTriggerPairReserve);
  nextPairs_.reserve(kTriggerPairReserve);
  entries_.reserve(kTriggerPairReserve);
  dispatching_.reserve(kTriggerPairReserve);
  receivers_.reserve(8);
  world.Subscribe(FramePhase::FixedStep, this);
  world.Subscribe(FramePhase::AfterFixed, this);
}

PhysicsWorld::~PhysicsWorld() {
  // Unsubscribing comes first so that no phase can reach the module while it is being taken apart.
  GetWorld().Unsubscribe(this);
  // Components that outlive the module keep only inert Bullet objects.
  for (RigidBody* body : bodies_) {
    RemoveBodyFromWorld(*body);
    // A null world_ marks the component as unregistered, and Register accepts it again from that
    // state.
    body->world_ = nullptr;
    body->slot_ = -1;
    body->colliders_.clear();
    body->shapeColliders_.clear();
    body->triggers_.clear();
  }
  for (Collider* collider : colliders_) {
    RemoveColliderObject(*collider);
    collider->world_ = nullptr;
    collider->slot_ = -1;
    collider->owner_ = nullptr;
    collider->inBodyShape_ = false;
  }
  bodies_.clear();
  colliders_.clear();
}

void PhysicsWorld::OnPhase(FramePhase phase) {
  // Stepping only queues trigger entries. The hooks run in the later phase, when no simulation is
  // in progress and they may change objects.
  if (phase == FramePhase::FixedStep) Step(GetWorld().GetClock().fixedDeltaTime);
  if (phase == FramePhase::AfterFixed) DispatchTriggers();
}

// ---- registration -------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  // Registering twice is a no-op; a second pass would give the collider two slots.
  if (collider.world_) return;
  collider.world_ = this;
  collider.slot_ = static_cast<int32_t>(colliders_.size());
  colliders_.push_back(&collider);
  // Registration only raises flags. The shape and the owner are worked out in ApplyPendingChanges,
  // so adding many colliders to one body costs a single rebuild.
  collider.needsResolve_ = true;
  collider.shapeDirty_ = true;
  // An unprimed trigger takes note of what is inside it at its first step without reporting it as
  // an entry.
  collider.primed_ = false;
  collider.refusalLogged_ = false;
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  // Detaching must precede the resets below, because the Bullet world or the owner's compound may
  // still point at this shape.
  Detach(collider);
  const auto slot = static_cast<size_t>(collider.slot_);
  // Removal fills the gap with the last element: taking slot 1 out of four moves the collider in
  // slot 3 to slot 1. When the collider is itself the last, it is assigned to itself, so its own
  // slot_ is set to -1 only afterwards.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = static_cast<int32_t>(slot);
  colliders_.pop_back();
  collider.world_ = nullptr;
  collider.slot_ = -1;
  collider.shape_.reset();
  collider.object_.reset();
}

void PhysicsWorld::Register(RigidBody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.slot_ = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(&body);
  body.shapeDirty_ = true;
  body.refusalLogged_ = false;
  // Colliders below the new body may now belong to it.
  std::vector<Collider*> below;
  body.GetGameObject()->GetComponentsInChildren<Collider>(below);
  // Only colliders already registered here are flagged. Resolve then finds the nearest body for
  // each, which need not be this one if another body sits in between.
  for (Collider* collider : below)
    if (collider->world_ == this) collider->needsResolve_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::Unregister(RigidBody& body) {
  if (body.world_ != this) return;
  // This has to run while shapeColliders_ is still filled, because it clears inBodyShape_ through
  // that list.
  RemoveBodyFromWorld(body);
  for (auto* list : {&body.colliders_, &body.triggers_}) {
    for (Collider* collider : *list) {
      // Does nothing for solid parts, which have no Bullet object of their own in the world; it
      // matters for the body's triggers.
      RemoveColliderObject(*collider);
      collider->owner_ = nullptr;
      collider->proxy_.body = nullptr;
      collider->inBodyShape_ = false;
      collider->needsResolve_ = true;  // it may belong to a body further up, or be static now
    }
    list->clear();
  }
  body.shapeColliders_.clear();
  const auto slot = static_cast<size_t>(body.slot_);
  bodies_[slot] = bodies_.back();
  bodies_[slot]->slot_ = static_cast<int32_t>(slot);
  bodies_.pop_back();
  body.world_ = nullptr;
  body.slot_ = -1;
  // The Bullet body goes before the compound it points at.
  body.body_.reset();
  body.compound_.reset();
  structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  if (collider.world_ != this) return;
  // Detaching at once takes the old shape out of use and clears the owner, so the next Resolve
  // files the collider again under its current settings.
  Detach(collider);
  collider.needsResolve_ = true;
  collider.shapeDirty_ = true;
  // Clearing this lets a collider that is still unusable after the change be reported once more.
  collider.refusalLogged_ = false;
  structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(RigidBody& body) {
  if (body.world_ != this) return;
  // The body stays in the world with its old settings until ApplyPendingChanges rebuilds it.
  body.shapeDirty_ = true;
  structureDirty_ = true;
}

// ---- structure ----------------------------------------------------------------

RigidBody* PhysicsWorld::FindOwner(const Collider& collider) const {
  // Walks from the collider's own object up to the root and takes the first registered body, so a
  // body on the same object wins over one on a parent. Unregistered bodies are passed over.
  for (const Transform* t = collider.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject()->Components()) {
      auto* body = dynamic_cast<RigidBody*>(component.get());
      if (body && body->world_ == this) return body;
    }
  }
  return nullptr;
}

Collider* PhysicsWorld::PartOf(const RigidBody& body, int childIndex) const {
  // Turns a Bullet child index into a collider. This relies on shapeColliders_ having the same
  // order in which RebuildBody added the children. With three parts, index 1 gives the second,
  // while -1 or 3 gives null.
  if (body.shapeColliders_.empty()) return nullptr;
  // Without a compound the body uses its one collider's shape directly, so there is no child index
  // to look at.
  if (!body.compound_) return body.shapeColliders_.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(body.shapeColliders_.size())) return nullptr;
  return body.shapeColliders_[static_cast<size_t>(childIndex)];
}

void PhysicsWorld::LogRefusal(bool& logged, const char* kind, const std::string& name, const char* reason) {
  // The flag belongs to the caller's component and silences repeats, which could otherwise come at
  // every step, until the caller clears it.
  if (logged) return;
  logged = true;
  Log::Error("{} '{}' left out of physics: {}", kind, name, reason);
}

void PhysicsWorld::ApplyPendingChanges() {
  if (!structureDirty_) return;
  // Cleared before the passes, because Detach may raise it again while they run and that request
  // must survive to the next call.
  structureDirty_ = false;
  // Colliders are resolved before bodies are rebuilt, since resolving is what marks owners as
  // dirty and gives each part its shape and local pose.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->needsResolve_) Resolve(*colliders_[i]);
  for (RigidBody* body : bodies_)
    if (body->shapeDirty_) RebuildBody(*body);
  // Runs last, when the objects in the world already carry their current layers and owners.
  if (refilterAll_) Refilter();
}

void PhysicsWorld::Detach(Collider& collider) {
  RemoveColliderObject(collider);
  if (RigidBody* owner = collider.owner_) {
    // The body is taken out while the collider is still in shapeColliders_, so that inBodyShape_
    // is cleared for all its parts. Marking the shape dirty below brings the body back at the next
    // rebuild.
    if (collider.inBodyShape_) RemoveBodyFromWorld(*owner);  // its compound still points at this shape
    std::erase(owner->colliders_, &collider);
    std::erase(owner->triggers_, &collider);
    std::erase(owner->shapeColliders_, &collider);
    owner->shapeDirty_ = true;
    structureDirty_ = true;
  }
  collider.owner_ = nullptr;
  collider.proxy_.body = nullptr;
  collider.inBodyShape_ = false;
}

bool PhysicsWorld::RebuildShapeIfNeeded(Collider& collider) {
  const glm::vec3 scale = collider.GetTransform()->LossyScale();
  // Scale is built into the Bullet shape, so a new scale needs a new shape. A NaN scale never
  // equals the stored one and is tried again at each Resolve; refusalLogged_ keeps that from
  // flooding the log.
  if (!collider.shapeDirty_ && scale == collider.builtScale_) return false;
  collider.shapeDirty_ = false;
  collider.builtScale_ = scale;
  std::string reason;
  std::unique_ptr<btCollisionShape> shape;
  if (IsFinite(scale))
    shape = collider.BuildShape(scale, reason);
  else
    reason = "its scale is not finite";
  // Take the old shape out of everything that uses it before freeing it.
  RemoveColliderObject(collider);
  if (collider.inBodyShape_ && collider.owner_) RemoveBodyFromWorld(*collider.owner_);
  // Triggers are not part of the body's compound, so a new trigger shape leaves the body as it is.
  if (collider.owner_ && !collider.isTrigger_) collider.owner_->shapeDirty_ = true;
  collider.shape_ = std::move(shape);
  // A null shape is a valid state: PlaceColliderObject keeps such a collider out of the world and
  // RebuildBody leaves it out of the compound.
  if (!collider.shape_) {
    if (!collider.refusalLogged_) {
      collider.refusalLogged_ = true;
      Log::Warning("Collider '{}' left out of physics: {}", collider.Name(), reason);
    }
  } else {
    collider.refusalLogged_ = false;
  }
  return true;
}

void PhysicsWorld::Resolve(Collider& collider) {
  collider.needsResolve_ = false;
  RigidBody* owner = FindOwner(collider);
  // proxy_.trigger holds the kind the collider was last filed under, while isTrigger_ is the kind
  // wanted now.
  if (owner != collider.owner_ || collider.isTrigger_ != collider.proxy_.trigger) {
    Detach(collider);
    // Updated only after Detach, because RemoveColliderObject reads the old value to decide
    // whether to lower triggerCount_.
    collider.proxy_.trigger = collider.isTrigger_;
    if (owner) {
      collider.owner_ = owner;
      if (collider.isTrigger_) {
        owner->triggers_.push_back(&collider);
      } else {
        owner->colliders_.push_back(&collider);
        owner->shapeDirty_ = true;
      }
    }
  }
  RebuildShapeIfNeeded(collider);
  Transform* transform = collider.GetTransform();
  // Recording the version and layer here keeps DetectEdits quiet until one of them changes again.
  collider.syncedVersion_ = transform->Version();
  collider.syncedLayer_ = collider.GetGameObject()->Layer();

  // Free colliders and triggers get a Bullet object of their own. Solid parts of a body exist only
  // inside that body's shape and continue below.
  if (!collider.owner_ || collider.isTrigger_) {
    PlaceColliderObject(collider);
    return;
  }
  // A solid part of a body: its pose relative to the body's frame.
  const Transform* bodyTransform = collider.owner_->GetTransform();
  // The body's position and rotation are undone but not its scale, because the part's shape
  // already contains its scale and a Bullet pose has none. For an unrotated body at (10, 0, 0), a
  // collider centre at (10, 1, 0) becomes (0, 1, 0).
  const glm::quat inverse = glm::inverse(bodyTransform->Rotation());
  const glm::vec3 position =
      inverse * (transform->TransformPoint(collider.center_) - bodyTransform->Position());
  const glm::quat rotation = glm::normalize(inverse * transform->Rotation());
  // A part that moved along with its body keeps its local pose and costs nothing. The inBodyShape_
  // test catches a newly attached part whose stored pose happens to match already.
  if (!Near(position, collider.localPosition_) || !Near(rotation, collider.localRotation_) ||
      !collider.inBodyShape_) {
    collider.localPosition_ = position;
    collider.localRotation_ = rotation;
    collider.owner_->shapeDirty_ = true;
  }
}

void PhysicsWorld::PlaceColliderObject(Collider& collider) {
  // Creates, updates or removes the collider's own Bullet object to match its current state.
  // Resolve uses it for edits, RebuildBody after a change of body, and WriteBack to carry triggers
  // along with a simulated body.
  if (!collider.shape_) {
    RemoveColliderObject(collider);
    return;
  }
  const Transform* transform = collider.GetTransform();
  const glm::vec3 position = transform->TransformPoint(collider.center_);
  const glm::quat rotation = transform->Rotation();
  if (!IsFinite(position) || !IsFinite(rotation)) {
    RemoveColliderObject(collider);
    LogRefusal(collider.refusalLogged_, "Collider", collider.Name(),
               "its position or rotation is not finite");
    return;
  }
  if (!collider.object_) collider.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.object_;
  if (object.getCollisionShape() != collider.shape_.get()) object.setCollisionShape(collider.shape_.get());
  ProxyInfo& info = collider.proxy_;
  // A trigger takes its motion from its owner. Bullet sees the object as static either way, so
  // this value is what lets PairWanted treat a trigger on a moving body as moving.
  const Motion motion =
      collider.owner_ ? (collider.owner_->kinematic_ ? Motion::Kinematic : Motion::Dynamic) : Motion::Static;
  const int layer = collider.GetGameObject()->Layer();
  // The removal has to come before the proxy is overwritten, because the trigger count is adjusted
  // from the old flag. It also clears inWorld_, so the code below adds the object afresh.
  if (collider.inWorld_ &&
      (info.motion != motion || info.layer != layer || info.trigger != collider.isTrigger_))
    RemoveColliderObject(collider);  // the pair filter must see the new values
  info.collider = &collider;
  info.body = collider.owner_;
  info.motion = motion;
  info.layer = layer;
  info.trigger = collider.isTrigger_;
  object.setUserPointer(&info);
  object.setFriction(collider.friction_);
  object.setRestitution(collider.bounciness_);
  object.setWorldTransform(MakeTransform(position, rotation));
  // An object that stayed in the world needs only its bounds refreshed, since the world does not
  // update the bounds of static objects by itself.
  if (collider.inWorld_) {
    dynamics_->updateSingleAabb(&object);
    return;
  }
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still generated for such an object, and CollectTriggerPairs reads them, but they
  // push nothing.
  if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Triggers stay awake so that bodies sleeping inside them are still seen.
  object.forceActivationState(collider.isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Both masks let everything through because the Filter callback replaces Bullet's own group
  // test, leaving PairWanted as the only judge.
  dynamics_->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  collider.inWorld_ = true;
  if (collider.isTrigger_) ++triggerCount_;
}

void PhysicsWorld::RemoveColliderObject(Collider& collider) {
  if (!collider.inWorld_) return;
  // Neighbours are woken before the removal, because taking the object out also discards its
  // contact pairs.
  WakeTouching(*collider.object_);
  dynamics_->removeCollisionObject(collider.object_.get());
  collider.inWorld_ = false;
  // Mirrors the increment in PlaceColliderObject. It uses the stored flag, since isTrigger_ may
  // have changed in the meantime.
  if (collider.proxy_.trigger) --triggerCount_;
}

void PhysicsWorld::RemoveBodyFromWorld(RigidBody& body) {
  if (!body.inWorld_) return;
  btRigidBody& rigid = *body.body_;
  // The velocities are saved so that RebuildBody can restore them, and a falling body whose
  // collider changes keeps falling at the same speed.
  if (!body.kinematic_) {
    body.velocity_ = ToGlm(rigid.getLinearVelocity());
    body.angularVelocity_ = ToGlm(rigid.getAngularVelocity());
  }
  WakeTouching(rigid);  // what it held up must fall
  dynamics_->removeRigidBody(&rigid);
  body.inWorld_ = false;
  body.awake_ = false;
  // Callers must not empty shapeColliders_ before this point, or the parts would go on claiming to
  // be inside a body shape.
  for (Collider* collider : body.shapeColliders_) collider->inBodyShape_ = false;
}

void PhysicsWorld::RebuildBody(RigidBody& body) {
  // Takes the body out of the world, chooses its shape, sets mass, material and proxy, and adds it
  // again at its transform's pose. The colliders must have been resolved first, because their
  // shapes and local poses are used as they stand.
  body.shapeDirty_ = false;
  RemoveBodyFromWorld(body);
  body.resting_ = false;  // the mass is set afresh below
  body.stillTime_ = 0.0f;
  body.shapeColliders_.clear();
  for (Collider* collider : body.colliders_)
    if (collider->shape_) body.shapeColliders_.push_back(collider);

  Transform* transform = body.GetTransform();
  btCollisionShape* shape = nullptr;
  const bool single = body.shapeColliders_.size() == 1;
  Collider* first = single ? body.shapeColliders_.front() : nullptr;
  // A part that is offset or rotated needs the compound even when it is alone, because the Bullet
  // body's origin is the object's own position.
  if (single && Near(first->localPosition_, glm::vec3(0.0f)) &&
      Near(first->localRotation_, glm::quat(1, 0, 0, 0))) {
    body.compound_.reset();  // one centred collider needs no compound
    shape = first->shape_.get();
  } else if (body.shapeColliders_.empty()) {
    // A body without usable colliders still takes part in the simulation, so it can fall and be
    // given a velocity, but it touches nothing.
    body.compound_.reset();
    if (!body.empty_) body.empty_ = std::make_unique<btEmptyShape>();
    shape = body.empty_.get();
  } else {
    body.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(body.shapeColliders_.size()));
    for (Collider* collider : body.shapeColliders_)
      body.compound_->addChildShape(MakeTransform(collider->localPosition_, collider->localRotation_),
                                    collider->shape_.get());
    shape = body.compound_.get();
  }

  // Zero mass is how Bullet recognises a body that forces cannot move; the inertia then stays zero
  // as well.
  const float mass = body.kinematic_ ? 0.0f : body.mass_;
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) {
    // An empty shape has no extent to compute inertia from, so a solid ball stands in: 0.4 * m * r
    // * r with r = 0.5 is 0.1 * m. A mass of 2 gives 0.2 on each axis.
    if (shape == body.empty_.get())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of half a metre
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  // The Bullet body is created once and reused by later rebuilds. It gets no motion state, because
  // WriteBack copies the poses out.
  if (!body.body_) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    body.body_ = std::make_unique<btRigidBody>(info);
  } else {
    body.body_->setCollisionShape(shape);
    body.body_->setMassProps(mass, inertia);
    body.body_->updateInertiaTensor();
  }
  btRigidBody& rigid = *body.body_;
  // Bullet flags a zero-mass body as static when its mass is set, so that bit is cleared after the
  // mass is in place and a kinematic body is marked as such instead.
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (body.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  // Bullet keeps one material per object: the first collider's.
  rigid.setFriction(!body.shapeColliders_.empty() ? body.shapeColliders_.front()->friction_ : 0.5f);
  rigid.setRestitution(body.shapeColliders_.empty() ? 0.0f : body.shapeColliders_.front()->bounciness_);
  body.ApplySettings();

  body.proxy_.body = &body;
  // A null collider tells contact and ray code that it has to ask PartOf which part was hit.
  body.proxy_.collider = nullptr;
  body.proxy_.trigger = false;
  body.proxy_.motion = body.kinematic_ ? Motion::Kinematic : Motion::Dynamic;
  body.proxy_.layer = body.GetGameObject()->Layer();
  rigid.setUserPointer(&body.proxy_);
  // Recorded even if the pose is refused below, so the body is tried again when its transform next
  // changes and not at every step.
  body.syncedVersion_ = transform->Version();
  body.syncedLayer_ = body.proxy_.layer;

  const glm::vec3 position = transform->Position();
  const glm::quat rotation = transform->Rotation();
  if (!IsFinite(position) || !IsFinite(rotation)) {
    LogRefusal(body.refusalLogged_, "RigidBody", body.Name(), "its position or rotation is not finite");
    return;
  }
  body.refusalLogged_ = false;
  const btTransform pose = MakeTransform(position, glm::normalize(rotation));
  rigid.setWorldTransform(pose);
  rigid.setInterpolationWorldTransform(pose);
  // A dynamic body resumes with the velocities saved when it was taken out. A kinematic one starts
  // at rest.
  const glm::vec3 velocity = body.kinematic_ ? glm::vec3(0.0f) : body.velocity_;
  const glm::vec3 spin = body.kinematic_ ? glm::vec3(0.0f) : body.angularVelocity_;
  rigid.setLinearVelocity(ToBullet(velocity));
  rigid.setAngularVelocity(ToBullet(spin));
  rigid.setInterpolationLinearVelocity(ToBullet(velocity));
  rigid.setInterpolationAngularVelocity(ToBullet(spin));
  // Kinematic bodies must never fall asleep, since they are moved from outside; dynamic ones start
  // awake and may sleep later.
  rigid.forceActivationState(body.kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rigid.setDeactivationTime(0);
  dynamics_->addRigidBody(&rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  body.ApplySettings();  // adding resets gravity to the world's
  body.inWorld_ = true;
  body.awake_ = !body.kinematic_;
  // Set only once the body is really in the world. After a refused pose the parts stay unmarked,
  // and their next Resolve asks for another rebuild.
  for (Collider* collider : body.shapeColliders_) collider->inBodyShape_ = true;
  for (Collider* trigger : body.triggers_) PlaceColliderObject(*trigger);  // motion may have changed
}

void PhysicsWorld::Refilter() {
  refilterAll_ = false;
  // Removing and adding each object makes Bullet ask the filter about every overlapping pair
  // again. This bypasses RemoveBodyFromWorld because nothing but the pairs changes: velocities,
  // flags and part lists stay as they are.
  for (RigidBody* body : bodies_) {
    if (!body->inWorld_) continue;
    dynamics_->removeRigidBody(body->body_.get());
    dynamics_->addRigidBody(body->body_.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Needed here for the same reason as in RebuildBody: adding the body overwrote its gravity.
    body->ApplySettings();
  }
  for (Collider* collider : colliders_) {
    if (!collider->inWorld_) continue;
    dynamics_->removeCollisionObject(collider->object_.get());
    dynamics_->addCollisionObject(collider->object_.get(), btBroadphaseProxy::AllFilter,
                                  btBroadphaseProxy::AllFilter);
  }
}

// ---- per-step synchronisation ---------------------------------------------------

void PhysicsWorld::DetectEdits() {
  // Edits are found by comparing versions and layers with those last recorded. WriteBack records
  // the versions it causes itself, so motion from the simulation is not mistaken for an edit.
  for (Collider* collider : colliders_) {
    if (collider->GetTransform()->Version() != collider->syncedVersion_ ||
        collider->GetGameObject()->Layer() != collider->syncedLayer_) {
      collider->needsResolve_ = true;
      structureDirty_ = true;
    }
  }
  for (RigidBody* body : bodies_) {
    const Transform* transform = body->GetTransform();
    if (transform->Version() == body->syncedVersion_ && body->GetGameObject()->Layer() == body->syncedLayer_)
      continue;
    // A body that was kept out needs a full rebuild to get in, and a new layer must pass through
    // the pair filter. Any other edit is only a change of pose, which is much cheaper.
    if (!body->inWorld_ || body->GetGameObject()->Layer() != body->syncedLayer_) {
      body->shapeDirty_ = true;
      structureDirty_ = true;
    } else {
      PushBodyPose(*body);
    }
  }
}

void PhysicsWorld::PushBodyPose(RigidBody& body) {
  const Transform* transform = body.GetTransform();
  // Recorded before the check, so an unusable pose is examined once per edit.
  body.syncedVersion_ = transform->Version();
  const glm::vec3 position = transform->Position();
  const glm::quat rotation = transform->Rotation();
  if (!IsFinite(position) || !IsFinite(rotation)) {
    LogRefusal(body.refusalLogged_, "RigidBody", body.Name(), "its position or rotation is not finite");
    return;  // keeps its last valid pose
  }
  body.refusalLogged_ = false;
  btRigidBody& rigid = *body.body_;
  const btTransform pose = MakeTransform(position, glm::normalize(rotation));
  rigid.setWorldTransform(pose);
  if (!body.kinematic_) {
    // A teleport; a kinematic body instead gets the velocity of its move at the next step.
    rigid.setInterpolationWorldTransform(pose);
    body.Activate();
    // Makes WriteBack copy the pose after the next step even if the body falls asleep during that
    // step.
    body.awake_ = true;
  }
  // Refreshing the bounds now lets a ray cast before the next step find the body at its new place.
  dynamics_->updateSingleAabb(&rigid);
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* body : bodies_) {
    // Kinematic bodies are driven by their transforms, so copying their pose back would reverse
    // the flow of data.
    if (!body->inWorld_ || body->kinematic_) continue;
    const btRigidBody& rigid = *body->body_;
    const bool active = rigid.isActive();
    // The step in which a body falls asleep still moved it.
    if (!active && !body->awake_) continue;
    // With awake_ true and the body now inactive, the pose is copied one last time and awake_
    // turns false; from the next step on the body is skipped until it is active again.
    body->awake_ = active;
    const btTransform& pose = rigid.getWorldTransform();
    const glm::vec3 position = ToGlm(pose.getOrigin());
    const glm::quat rotation = ToGlm(pose.getRotation());
    if (!IsFinite(position) || !IsFinite(rotation)) {
      LogRefusal(body->refusalLogged_, "RigidBody", body->Name(),
                 "the simulation produced a non-finite pose");
      // The transform keeps its last finite pose.
      continue;
    }
    Transform* transform = body->GetTransform();
    transform->SetPositionAndRotation(position, rotation);
    // Without this, the next DetectEdits would take the simulated move for a teleport and push it
    // back.
    body->syncedVersion_ = transform->Version();
    // Moving the body moved its children too. The solid parts keep their place relative to the
    // body, so only their versions need recording.
    for (Collider* collider : body->colliders_)
      collider->syncedVersion_ = collider->GetTransform()->Version();
    for (Collider* trigger : body->triggers_) {
      // Triggers are separate Bullet objects and do not follow the body by themselves. This must
      // come after the transform is written, because the new place is read from it.
      PlaceColliderObject(*trigger);
      trigger->syncedVersion_ = trigger->GetTransform()->Version();
    }
  }
}

void PhysicsWorld::Step(float seconds) {
  // Edits go in before the simulation, so the step starts from what game code last set; the
  // results are copied out straight after it.
  DetectEdits();
  ApplyPendingChanges();
  // Written this way round so that NaN is refused along with zero and negative times. Pending
  // edits have been applied by then.
  if (!(seconds > 0.0f)) return;
  WakeRestingBodies();
  // Zero substeps tells Bullet to advance by exactly the given time in one step, without saving up
  // or interpolating. The fixed rate comes from the engine's clock.
  dynamics_->stepSimulation(seconds, 0, seconds);
  WriteBack();
  WakeRestingBodies();
  WakeDisturbedNeighbours();
  RestStillBodies(seconds);
  CollectTriggerPairs();
}

void PhysicsWorld::SyncTransforms() {
  DetectEdits();
  ApplyPendingChanges();
}

// ---- triggers -------------------------------------------------------------------

void PhysicsWorld::CollectTriggerPairs() {
  if (triggerCount_ == 0) {
    // With no trigger in the world, nothing can still be inside one, so the remembered pairs are
    // dropped.
    currentPairs_.clear();
    return;
  }
  nextPairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const ProxyInfo* a = InfoOf(manifold->getBody0());
    const ProxyInfo* b = InfoOf(manifold->getBody1());
    // Equal flags mean two solid objects, since PairWanted rejects two triggers.
    if (!a || !b || a->trigger == b->trigger) continue;
    const bool firstIsTrigger = a->trigger;
    const ProxyInfo& trigger = firstIsTrigger ? *a : *b;
    const ProxyInfo& other = firstIsTrigger ? *b : *a;
    // Every point is examined, because one manifold covers a whole body and its points may belong
    // to different parts.
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // Bullet also keeps points that are close but not touching. A distance of 0.01 is skipped,
      // while 0 or -0.002 counts as contact.
      if (point.getDistance() > 0.0f) continue;
      Collider* otherCollider = other.collider;
      if (!otherCollider && other.body)
        otherCollider = PartOf(*other.body, firstIsTrigger ? point.m_index1 : point.m_index0);
      if (!otherCollider) continue;
      nextPairs_.push_back({trigger.collider->Id(), otherCollider->Id(), trigger.collider, otherCollider});
    }
  }
  // Several points between the same two colliders give repeated pairs. Sorting puts them side by
  // side for the removal below and allows the two lists to be walked together.
  std::sort(nextPairs_.begin(), nextPairs_.end());
  nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());
  // New pairs are entries, unless the trigger itself is new: what it finds
  // inside at its first step was already there.
  size_t j = 0;
  // Both lists are sorted, so j only moves forward. If the last step held P and Q and this one
  // holds Q and R, only R is new.
  for (const TriggerPair& pair : nextPairs_) {
    while (j < currentPairs_.size() && currentPairs_[j] < pair) ++j;
    if (j < currentPairs_.size() && currentPairs_[j] == pair) continue;
    // Entries hold Refs because a collider may be destroyed between this step and the dispatch.
    if (pair.trigger->primed_) entries_.push_back({Ref<Collider>(pair.trigger), Ref<Collider>(pair.other)});
  }
  // Swapping keeps the storage of both lists for the next step. Pairs of an unprimed trigger are
  // remembered too, so they are not reported later while the contact lasts.
  currentPairs_.swap(nextPairs_);
  // Must follow the loop above; priming a trigger earlier would report everything it was created
  // around.
  for (Collider* collider : colliders_)
    if (collider->inWorld_ && collider->proxy_.trigger) collider->primed_ = true;
}

void PhysicsWorld::DispatchTriggers() {
  if (entries_.empty()) return;
  // The queue is moved aside so that entries_ is empty and free to be filled while hooks run.
  dispatching_.swap(entries_);
  for (const TriggerEntry& entry : dispatching_) {
    Collider* trigger = entry.trigger.Get();
    // Conditions are tested again here, because an earlier hook may have destroyed either collider
    // or switched the trigger's object off.
    if (!trigger || !entry.other || !trigger->GetGameObject()->ActiveInHierarchy()) continue;
    // The receivers are gathered as Refs before any is called, because a hook may add or remove
    // components on this object and upset a direct loop.
    receivers_.clear();
    for (const auto& component : trigger->GetGameObject()->Components())
      if (component->Hooks() & kHookTrigger) receivers_.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers_) {
      Component* component = receiver.Get();
      Collider* other = entry.other.Get();
      if (!other) break;  // a hook destroyed it
      if (component && component->IsActiveAndEnabled()) component->OnTriggerEntered(*other);
    }
  }
  dispatching_.clear();
  receivers_.clear();
}

// ---- ray casts --------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask = kAllLayers;
  bool hitTriggers = false;
  const PhysicsWorld* world = nullptr;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};
  Collider* (*partOf)(const PhysicsWorld&, const RigidBody&, int) = nullptr;

  // Runs before any shape is tested. A body passes whatever its layer, because its parts may lie
  // on different layers; addSingleResult then checks the part that was hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ProxyInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info) return false;
    if (info->trigger && !hitTriggers) return false;
    if (info->collider && !(mask & LayerBit(info->collider->GetGameObject()->Layer()))) return false;
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const ProxyInfo* info = InfoOf(result.m_collisionObject);
    Collider* hit = info->collider;
    if (!hit) {
      // A part of a body: the compound child index says which collider.
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      hit = partOf(*world, *info->body, child);
      // Returning the unchanged fraction rejects this hit without shortening the ray, so something
      // behind the masked part can still be found.
      if (!hit || !(mask & LayerBit(hit->GetGameObject()->Layer()))) return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider = hit;
    // Bullet may hand over the normal in the object's own space, in which case the object's
    // rotation turns it to world space.
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

/// Cuts [0, far] to the part of the ray inside the box; false when it misses.
bool ClipToBox(const Ray& ray, const glm::vec3& low, const glm::vec3& high, float& far) {
  // Starting at zero rather than at minus infinity makes a box that lies wholly behind the origin
  // count as a miss.
  float enter = 0.0f;
  float exit = far;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    // The ray runs parallel to this pair of faces. Division would be meaningless, so it either
    // lies between them all along or misses.
    if (std::abs(d) < 1e-12f) {
      if (o < low[axis] || o > high[axis]) return false;
      continue;
    }
    // Distances to the two faces on this axis: from -5 along +1, a box from -1 to 1 gives 4 and 6.
    // A negative direction gives them in reverse, hence the swap.
    float t0 = (low[axis] - o) / d;
    float t1 = (high[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // Only the far end is shortened, so the ray still starts at its origin; in the example above a
  // limit of 100 becomes 6. On a miss the value is left alone.
  far = exit;
  return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
  const float length = glm::length(ray.direction);
  // The negated comparison also refuses a NaN length.
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !(length > 1e-12f)) {
    Log::AssertFailure(
        "Physics::Raycast refused: the ray's origin and direction must be finite and the direction non-zero");
    return std::nullopt;
  }
  if (std::isnan(maxDistance)) {
    Log::AssertFailure("Physics::Raycast refused: the maximum distance is not a number");
    return std::nullopt;
  }
  if (maxDistance <= 0.0f) return std::nullopt;
  // Picks up registrations and changed settings. Moved transforms are not looked for here; that
  // needs DetectEdits.
  ApplyPendingChanges();

  const Ray unit{ray.origin, ray.direction / length};
  // This also turns the default infinite distance into a finite one, which the end point below
  // requires.
  float far = std::min(maxDistance, kMaxRayDistance);
  // Only the stretch inside the world's bounds can hit anything; a short
  // segment keeps Bullet's hit fractions precise for very long rays.
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  // The margin keeps rounding from cutting off a surface that lies exactly on the edge of the
  // bounds.
  const glm::vec3 slack(0.1f);
  if (!ClipToBox(unit, ToGlm(low) - slack, ToGlm(high) + slack, far)) return std::nullopt;

  const btVector3 from = ToBullet(unit.origin);
  const btVector3 to = ToBullet(unit.GetPoint(far));
  RayCallback callback;
  callback.mask = layerMask;
  callback.hitTriggers = hitTriggers;
  callback.world = this;
  callback.partOf = [](const PhysicsWorld& world, const RigidBody& body, int child) {
    return world.PartOf(body, child);
  };
  dynamics_->rayTest(from, to, callback);
  if (!callback.collider) return std::nullopt;

  RaycastHit hit;
  hit.collider = callback.collider;
  hit.rigidBody = callback.collider->owner_;
  // The fraction refers to the shortened segment, and the direction has unit length. A fraction of
  // 0.25 on a segment of 8 metres is 2 metres.
  hit.distance = callback.m_closestHitFraction * far;
  hit.point = unit.GetPoint(hit.distance);
  const glm::vec3 normal = ToGlm(callback.normal);
  const float normalLength = glm::length(normal);
  // A zero normal cannot be normalised, so the result falls back to pointing straight back along
  // the ray.
  hit.normal = normalLength > 0.0f ? normal / normalLength : -unit.direction;
  return hit;
}

// ---- settings ---------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  if (!IsFinite(gravity)) {
    Log::AssertFailure("Physics gravity ({}, {}, {}) refused: it must be finite", gravity.x, gravity.y,
                       gravity.z);
    return;
  }
  gravity_ = gravity;
  dynamics_->setGravity(ToBullet(gravity));
  for (RigidBody* body : bodies_) {
    // A body has no Bullet object until its first rebuild, which applies the settings itself.
    if (!body->body_) continue;
    body->ApplySettings();
    // A sleeping body would otherwise hang where it is and ignore the new gravity.
    if (body->inWorld_ && !body->kinematic_) body->Activate();
  }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::AssertFailure("Layer collision ({}, {}) refused: layers are 0 to 31", a, b);
    return;
  }
  auto set = [collide](uint32_t& row, int layer) {
    // Clearing layer 2 in a full row gives 0xfffffffb. The change is made in both rows so that the
    // order of a and b never matters.
    row = collide ? row | LayerBit(layer) : row & ~LayerBit(layer);
  };
  set(matrix_[static_cast<size_t>(a)], b);
  set(matrix_[static_cast<size_t>(b)], a);
  // Pairs that already overlap keep their old answer until the next ApplyPendingChanges, and any
  // number of calls before it cost one Refilter.
  refilterAll_ = true;
  structureDirty_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  // Layers out of range collide with nothing, so Physics::GetIgnoreLayerCollision returns true for
  // them.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[static_cast<size_t>(a)] & LayerBit(b)) != 0;
}

}  // namespace korvo
