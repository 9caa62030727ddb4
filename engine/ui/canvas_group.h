#pragma once
// CanvasGroup: fades and switches off input for a whole UI subtree. Nested
// groups combine: alphas multiply, and a group that does not block raycasts
// or is not interactable turns that off for everything below it.
#include "engine/world/component.h"

namespace korvo {

class Transform;

class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& other) = default;

  /// 0..1, multiplied into every graphic below.
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  /// Buttons, toggles and sliders below react to the pointer only while true.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Graphics below receive pointer hits only while true.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);
  /// Stops combining with groups above this one.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  void OnEnabled() override { Changed(); }
  void OnDisabled() override { Changed(); }

 private:
  void Changed() const;

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

/// What the enabled groups at and above a transform add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState CombinedGroupState(const Transform* transform);

}  // namespace korvo
