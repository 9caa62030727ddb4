#pragma once
// IFeedback: the settings of a feedback pop-up, read and written by callers
// (usually through the fluent IFeedbackExtentions) before it is shown.
#include <glm/glm.hpp>

namespace korvo::game {

class IFeedback {
 public:
  virtual ~IFeedback() = default;

  /// Seconds (scaled) of the whole wiggle, divided among its swings.
  virtual float Duration() const = 0;
  virtual void SetDuration(float duration) = 0;
  /// The uniform scale the content pops up to.
  virtual float Scale() const = 0;
  virtual void SetScale(float scale) = 0;
  /// Degrees of each swing about the screen's z axis; its sign is drawn anew at every appearance.
  virtual float RotationAngle() const = 0;
  virtual void SetRotationAngle(float rotationAngle) = 0;
  /// Number of swings.
  virtual int RotationRepeat() const = 0;
  virtual void SetRotationRepeat(int rotationRepeat) = 0;
  /// World position (of the UI layer) the window is placed at when it appears.
  virtual const glm::vec3& AppearPosition() const = 0;
  virtual void SetAppearPosition(const glm::vec3& appearPosition) = 0;
  /// Canvas units the content drifts while it fades.
  virtual const glm::vec2& DisappearAncOffset() const = 0;
  virtual void SetDisappearAncOffset(const glm::vec2& disappearAncOffset) = 0;
  /// Leaves by drifting and fading (true) or by swinging back and shrinking (false).
  virtual bool HasFadeOffDisappear() const = 0;
  virtual void SetHasFadeOffDisappear(bool hasFadeOffDisappear) = 0;
};

}  // namespace korvo::game
