#pragma once
// SlotsHandler: the tray. It keeps the objects in the tray in slot order,
// flies each picked object in next to the others of its type, merges three
// landed objects of one type (boxes grow over them, close, spin away and
// burst), closes the gap, reports the merge and raises the combo. A tray
// full of landed objects that did not merge fails the game "OUT OF SPACE!".
// Once every goal is met the level is won: the tray takes nothing more in
// and a landing can no longer fail it.
//
// Flights and merges are fire-and-forget tasks; several run at once. The
// list is their only shared state and each step reads it afresh. See
// docs/match.md for the merge timeline.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/routine/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "engine/world/object.h"
#include "game/audio/sound.h"
#include "game/match/depo_box.h"
#include "game/match/match_object.h"
#include "game/match/slot.h"

namespace korvo {
class Canvas;
class Sprite;
}  // namespace korvo

namespace korvo::game {

class CameraSystem;
class ComboSystem;
struct MatchObjectSelectEvent;
struct MatchStateCompleteEvent;

class SlotsHandler : public Component {
 public:
  // Editor-set fields.
  /// Not used.
  std::vector<std::shared_ptr<Sprite>> pieces;
  /// Not played.
  std::shared_ptr<Sound> selectSound;
  /// Handed to PlaySound after each merge.
  std::shared_ptr<Sound> mergeSound;
  /// Landed objects at which the tray is full.
  int shownSlotCount = 7;
  /// The tray positions, left to right.
  std::vector<Ref<Slot>> slots;
  /// Seconds (scaled) of a flight into a slot and of every slide between slots.
  float objectMoveDuration = 0.25f;
  /// Seconds; half of it is the growth of the merge boxes.
  float mergeMoveDuration = 0.25f;
  Ease objectMoveEase = Ease::OutQuad;
  /// How far a picked object's flight bows out of the straight line at its
  /// middle, in the slot's object-parent space (up and towards the camera): a
  /// toss into the slot rather than a slide. Zero flies straight.
  glm::vec3 objectFlightLift{0.0f, 0.7f, -0.5f};
  /// Not used.
  Ease mergeEase = kDefaultEase;
  /// Degrees per second of the spin of tray objects.
  float rotateSpeed = 10.0f;
  /// Local position under a slot's object parent, before the object's own slotOffset.
  glm::vec3 offset{0.0f};
  /// Created where each merge box vanishes.
  Ref<GameObject> mergeParticle;
  /// Created over each merged object.
  Ref<DepoBox> depoboxTemplate;
  /// Not used; when unset, the canvas of the static main window.
  Ref<Canvas> _canvas;

  /// The objects in the tray in slot order (element i belongs to slots[i]):
  /// flying ones included, merging ones not.
  const std::vector<Ref<MatchObject>>& MatchObjects() const { return matchObjects; }
  /// Set once the tray failed the game; never cleared.
  bool Gameover() const { return gameover; }
  /// Set once every goal of the level was met; never cleared.
  bool GoalsMet() const { return goalsMet; }
  /// Degrees of the running spin.
  float RotateAngle() const { return rotateAngle; }
  Canvas* canvas();

  /// Takes the object in if the tray is open, the object is not in it yet, is
  /// free, and there is a slot left for it; the flight runs on its own.
  void MatchObjectSelect(MatchObject* matchObject);
  /// Flies the object into place next to its kind and, once it landed, checks for a merge.
  Task<> AddObject(MatchObject* matchObject);
  /// Merges the first three landed objects of the object's type, or checks for a full tray.
  Task<> CheckMerge(MatchObject* matchObject);
  /// Fails the game once when the landed objects fill shownSlotCount.
  void CheckFail();
  /// Slides every object to its slot's resting place; lasts objectMoveDuration.
  Sequence MoveSequence();
  /// The tray's sound hook; plays nothing.
  void PlaySound(const std::shared_ptr<Sound>& sound);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnEveryFrame() override;
  void OnTriggerEntered(Collider& other) override;

 private:
  void OnMatchObjectSelectEvent(const MatchObjectSelectEvent& event);
  void OnMatchStateCompleteEvent(const MatchStateCompleteEvent& event);
  static Task<> AddObjectFlow(Ref<SlotsHandler> tray, Ref<MatchObject> matchObject);
  static Task<> MergeFlow(Ref<SlotsHandler> tray, Ref<MatchObject> matchObject);
  /// Fills the pools of boxes, bursts and coroutine frames that merges take from.
  void WarmMergePools();
  /// Parks a box of a finished merge under the tray and gives it back to the pool.
  void ReturnBox(DepoBox& box);
  /// The slot at the index, or null when there is none.
  Slot* SlotAt(size_t index) const;
  /// Where the object rests under its slot's object parent (local position).
  glm::vec3 RestPosition(const MatchObject& matchObject) const { return offset + matchObject.SlotOffset(); }
  /// Moves the object to its resting place under its current slot.
  Tween MoveToRest(MatchObject& matchObject) const;
  bool Contains(const MatchObject* matchObject) const;
  ComboSystem* GetComboSystem();
  CameraSystem* GetCameraSystem();

  Ref<CameraSystem> _cameraSystem;
  Ref<ComboSystem> _comboSystem;
  std::vector<Ref<MatchObject>> matchObjects;
  bool gameover = false;
  bool goalsMet = false;
  float rotateAngle = 0.0f;
};

}  // namespace korvo::game
