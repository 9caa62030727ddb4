#pragma once
// Slider: a value between minValue and maxValue (0..1 by default) shown by a
// fill rect that stretches from the start of its parent to the value, and an
// optional handle placed at the value. Pressing or dragging sets the value
// under the pointer.
#include "engine/core/signal.h"
#include "engine/ui/selectable.h"
#include "engine/world/object.h"

namespace korvo {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  Slider() = default;
  /// Listeners are not copied: a copy starts with none.
  Slider(const Slider& other)
      : Selectable(other),
        fillRect(other.fillRect),
        handleRect(other.handleRect),
        direction(other.direction),
        wholeNumbers(other.wholeNumbers),
        minValue_(other.minValue_),
        maxValue_(other.maxValue_),
        value_(other.value_) {}

  /// Stretched from the start of its parent rect to the value.
  Ref<RectTransform> fillRect;
  /// Placed at the value along its parent rect.
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  Signal<float> onValueChanged;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue);
  float Value() const { return value_; }
  /// Clamped to the range (NaN is refused); sends onValueChanged when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnEnabled() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  float Clean(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace korvo
