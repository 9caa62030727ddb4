#pragma once
// IHandable: anything the pointer can pick. The input handler highlights it
// while a finger hovers and tells it when the finger is lifted over it.
namespace korvo::game {

class IHandable {
 public:
  virtual ~IHandable() = default;
  virtual void PointerHoverEnterAction() = 0;
  virtual void PointerHoverExitAction() = 0;
  virtual void PointerUpAction() = 0;
};

}  // namespace korvo::game
