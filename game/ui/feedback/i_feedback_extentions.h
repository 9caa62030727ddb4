#pragma once
// IFeedbackExtentions: fluent, null-safe setters on a feedback. Each sets one
// property and returns the same feedback (null stays null), so calls nest:
//   IFeedbackExtentions::SetDuration(IFeedbackExtentions::SetScale(feedback, 1.5f), 0.4f);
#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"
#include "game/ui/feedback/i_feedback.h"

namespace korvo::game {

namespace feedback_detail {
/// A world point of the 3D scene mapped onto the UI layer under the same pixel.
glm::vec3 ToUIWorldPoint(const glm::vec3& appearWorldPosition);
}  // namespace feedback_detail

struct IFeedbackExtentions {
  /// Appears at the rectangle's world position (unchanged for a null rectangle).
  template <class T>
  static T* SetAppearPosition(T* feedback, const RectTransform* appearRectTransform) {
    if (feedback && appearRectTransform) feedback->SetAppearPosition(appearRectTransform->Position());
    return feedback;
  }
  /// Appears where a point of the 3D scene is seen (CameraSystem::FromMainWorldPointToUIWorldPoint).
  template <class T>
  static T* SetAppearPosition(T* feedback, const glm::vec3& appearWorldPosition) {
    if (feedback) feedback->SetAppearPosition(feedback_detail::ToUIWorldPoint(appearWorldPosition));
    return feedback;
  }
  template <class T>
  static T* SetDisappearAncOffset(T* feedback, const glm::vec2& disappearAncOffset) {
    if (feedback) feedback->SetDisappearAncOffset(disappearAncOffset);
    return feedback;
  }
  template <class T>
  static T* SetScale(T* feedback, float scale) {
    if (feedback) feedback->SetScale(scale);
    return feedback;
  }
  /// Seconds of the whole wiggle.
  template <class T>
  static T* SetDuration(T* feedback, float duration) {
    if (feedback) feedback->SetDuration(duration);
    return feedback;
  }
  /// Degrees.
  template <class T>
  static T* SetRotationAngle(T* feedback, float rotationAngle) {
    if (feedback) feedback->SetRotationAngle(rotationAngle);
    return feedback;
  }
  /// Number of swings.
  template <class T>
  static T* SetRotationRepeat(T* feedback, int loopTime) {
    if (feedback) feedback->SetRotationRepeat(loopTime);
    return feedback;
  }
  template <class T>
  static T* SetFadeOffOnDisappear(T* feedback, bool hasFadeOffDisappear) {
    if (feedback) feedback->SetHasFadeOffDisappear(hasFadeOffDisappear);
    return feedback;
  }
};

}  // namespace korvo::game
