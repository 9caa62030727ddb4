#pragma once
// FingerCursor: an image of a finger that follows the pointer and shrinks to
// 70 % while the pointer is pressed. Its tweens target the image's rectangle.
#include <glm/glm.hpp>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/cursor/base_cursor.h"

namespace korvo::game {

class FingerCursor : public BaseCursor {
 public:
  /// Size the pressed finger shrinks to, as a fraction of defaultScale.
  static constexpr float kPressedScale = 0.7f;
  /// Seconds (scaled) of the shrink and of the growth back.
  static constexpr float kPressSeconds = 0.1f;

  /// Takes its own rectangle and the first active image on its object or below.
  void OnCreated() override;

  void Initialize() override;
  void DeInitialize() override { SetActivation(false); }
  void SetPosition(const glm::vec3& position) override;
  void SetState(bool isTouchDown) override;
  /// Enables or disables the image; the cursor's object stays active.
  void SetActivation(bool activate) override;

  Image* GetImage() const { return image.Get(); }
  const glm::vec3& DefaultScale() const { return defaultScale; }

 private:
  Ref<RectTransform> rectTransform;
  Ref<Image> image;
  glm::vec3 defaultScale{1.0f};
};

}  // namespace korvo::game
