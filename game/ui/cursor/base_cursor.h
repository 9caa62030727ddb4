#pragma once
// BaseCursor: a picture that follows the pointer over the UI; a controller
// moves it and tells it when the pointer is pressed.
#include <glm/glm.hpp>
#include <memory>

#include "engine/world/component.h"

namespace korvo {
struct Sprite;
}

namespace korvo::game {

class BaseCursor : public Component {
 public:
  // Authored looks for cursors that swap pictures (the finger cursor does not).
  std::shared_ptr<Sprite> normalState;
  std::shared_ptr<Sprite> clickState;

  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  /// Anchored position of the picture, canvas units.
  virtual void SetPosition(const glm::vec3& position) = 0;
  virtual void SetState(bool isTouchDown) = 0;
  /// Shows or hides the picture.
  virtual void SetActivation(bool activate) = 0;
};

}  // namespace korvo::game
