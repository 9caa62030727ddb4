#pragma once
// MatchObject: one pickable object of the heap. It knows its match type, how
// it sits in the tray and whether it counts for the goals, and it walks one
// way through its life, never back:
//   free in the heap (IsFree, physics on)
//   -> flying to a slot (Slot set, kinematic, collider off)
//   -> landed (OnSlot) -> merging (IsMerging) -> deactivated.
// Needs a rigid body, a collider (here or below), a mesh renderer and an
// Outline on the same object; a missing piece is logged and skipped.
#include <glm/glm.hpp>
#include <memory>

#include "engine/world/component.h"
#include "engine/world/object.h"
#include "game/match/i_handable.h"

namespace korvo {
class Collider;
class MeshRenderer;
class Outline;
class RigidBody;
class Sprite;
}  // namespace korvo

namespace korvo::game {

class Slot;

class MatchObject : public Component, public IHandable {
 public:
  // Editor-set fields, in authoring order; the component only reads them.
  /// The hover highlight; found on this object at first use when not set.
  Ref<Outline> _outline;
  /// Objects with equal values match each other and fill the same goal.
  int matchObjectType = 0;
  /// Picture of the object for the UI (goal row).
  std::shared_ptr<Sprite> uiSprite;
  /// Uniform scale while the object sits in the tray.
  float slotScale = 1.0f;
  /// Extra local offset inside the slot (world units).
  glm::vec3 slotOffset{0.0f};
  /// Counts for the level's goals.
  bool setGoal = true;
  /// Orders goal entries.
  int goalPriority = 0;

  int MatchObjectType() const { return matchObjectType; }
  const std::shared_ptr<Sprite>& UiSprite() const { return uiSprite; }
  float SlotScale() const { return slotScale; }
  const glm::vec3& SlotOffset() const { return slotOffset; }
  bool SetGoal() const { return setGoal; }
  int GoalPriority() const { return goalPriority; }

  bool IsMerging() const { return isMerging; }
  void SetIsMerging(bool merging) { isMerging = merging; }
  bool IsFree() const { return isFree; }
  bool OnSlot() const { return onSlot; }
  /// The tray slot the object belongs to; null while free.
  korvo::game::Slot* Slot() const;

  // IHandable: each does nothing once the object is no longer free.
  void PointerHoverEnterAction() override;
  void PointerHoverExitAction() override;
  /// Turns the highlight off and sends MatchObjectSelectEvent.
  void PointerUpAction() override;

  /// Leaves the heap for the slot: not free, re-parented under the slot,
  /// outline off, kinematic, collider off. Only a free object does this.
  void SetStartMovingToSlot(korvo::game::Slot* target);
  void SetKinematic();
  /// Moves the object to another slot without touching the life flags.
  void SetSlotParent(korvo::game::Slot* target);
  void SetOnSlot() { onSlot = true; }
  /// Back under the parent it had in the heap, keeping its world pose (a
  /// merged object, so that no tray part collects the merged ones).
  void ReturnHome();
  void Deactivate();
  void ResetVelocity();
  /// Poses the object for the goal snapshot camera: slotOffset + (0, 0.4, -0.2),
  /// uniform slotScale, no rotation.
  void SetSlotPosScale();
  /// Authoring: the type from the shared mesh, so every copy of one model matches.
  void SetMatchObjectType();

  void OnEnabled() override;

 private:
  Outline* GetOutline();
  RigidBody* GetRigidBody();
  Collider* GetCollider();
  void SetOutlineEnabled(bool enabled);
  void AttachTo(korvo::game::Slot* target);

  // Found at first use (then remapped with every copy of a template).
  Ref<RigidBody> _rigidBody;
  Ref<Collider> _collider;
  Ref<MeshRenderer> _meshRenderer;

  // Life flags, written only by this component (IsMerging by the tray too).
  bool isMerging = false;
  bool isFree = true;
  bool onSlot = false;
  Ref<korvo::game::Slot> slot;
  /// Its parent in the heap (null: a root), noted when it leaves for the tray.
  Ref<Transform> home;
};

}  // namespace korvo::game
