#pragma once
// SettingsSlider: the look of one on/off switch, a track and a knob that
// slides between its two ends and takes the colours of its state.
#include "engine/render/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class Image;
class RectTransform;
}  // namespace korvo

namespace korvo::game {

class SettingsSlider : public Component {
 public:
  /// Anchored x of the knob when on and when off.
  static constexpr float kOnX = -40.0f;
  static constexpr float kOffX = -110.0f;

  // Fields in order (editor-set but the tween).
  Ref<Image> background;
  Ref<Image> mark;
  Ref<RectTransform> markTransform;
  Color activeBackgroundColor{0.24f, 0.72f, 0.38f, 1.0f};
  Color activeMarkColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color inactivateBackgroundColor{0.42f, 0.46f, 0.56f, 1.0f};
  Color inactivateMarkColor{0.85f, 0.87f, 0.92f, 1.0f};
  Tween tween;

  /// Shows the switch on or off, the knob moving there over `duration` seconds (0: at once).
  void OnStatusChange(bool isActive, float duration);
};

}  // namespace korvo::game
