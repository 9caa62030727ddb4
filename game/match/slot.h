#pragma once
// Slot: one position of the tray. Objects that belong to it hang under its
// object parent, on the tray layer.
#include "engine/world/component.h"
#include "engine/world/object.h"
#include "engine/world/transform.h"

namespace korvo::game {

class MatchObject;

class Slot : public Component {
 public:
  /// Layer of objects in the tray.
  static constexpr int slotLayer = 6;

  /// Where the slot's object hangs (editor-set).
  Ref<Transform> objectParent;

  Transform* ObjectParent() const { return objectParent.Get(); }

  /// Re-parents the object under objectParent keeping its world pose, and
  /// puts the object's own scene object (not its children) on slotLayer.
  void SetObject(MatchObject* matchObject);
};

}  // namespace korvo::game
