#pragma once
// BaseCursorController: drives a cursor from the pointer.
#include "engine/world/component.h"

namespace korvo::game {

class BaseCursorController : public Component {
 public:
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  virtual void SetActive(bool activate) = 0;
};

}  // namespace korvo::game
