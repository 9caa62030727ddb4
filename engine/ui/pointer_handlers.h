#pragma once
// Pointer handler interfaces: any component of a UI object may implement
// them. The event system finds the topmost hit graphic and hands the event to
// the nearest object at or above it that has a handler of that kind; every
// such component of that object is called.
#include <glm/glm.hpp>

namespace korvo {

class GameObject;

struct PointerEventData {
  int pointerId = 0;         // 0: mouse or first finger
  glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};              // since the last event of this pointer
  GameObject* pressTarget = nullptr;  // the object that took the press
  GameObject* hitObject = nullptr;    // the object of the graphic under the pointer now
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// Called when the pointer went down and up over the same object.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// Called while a pointer that went down on this object moves.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace korvo
