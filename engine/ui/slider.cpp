/*
 * Turns presses and drags into a number and mirrors that number in the anchors of a fill and a
 * handle rect. Range changes, direct sets and pointer input all end in Set, which cleans the
 * value, stores it, moves the visuals and only then tells listeners. Drawing and pointer input
 * each flip the 0..1 position for reversed directions, so the two must change together.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"

namespace korvo {

void Slider::SetRange(float minValue, float maxValue) {
  if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
    Log::AssertFailure("Slider.SetRange on '{}': the range must be finite", Name());
    return;
  }
  // Bounds given in the wrong order are swapped: SetRange(10, 2) gives 2..10. The current value is
  // then set again, so a value of 0 becomes 2 and listeners hear of it.
  minValue_ = std::min(minValue, maxValue);
  maxValue_ = std::max(minValue, maxValue);
  Set(value_, true);
}

float Slider::Clean(float value) const {
  value = std::clamp(value, minValue_, maxValue_);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) {
    Log::AssertFailure("Slider.SetValue on '{}': NaN refused, kept {}", Name(), value_);
    return;
  }
  value = Clean(value);
  const bool changed = value != value_;
  value_ = value;
  // Runs even when the value stays the same, since SetRange may have moved the bounds around it.
  // Listeners come last and so see the new value and anchors.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Emit(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  const float span = maxValue_ - minValue_;
  // A range of zero width gives 0 instead of dividing by zero.
  return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue_ + normalized * (maxValue_ - minValue_));
}

void Slider::OnEnabled() {
  Selectable::OnEnabled();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // With t = 0.25, RightToLeft stretches the fill from 0.75 to 1 and puts the handle at 0.75; the
  // other axis keeps its full 0..1 span.
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 low(0.0f), high(1.0f);
    if (reversed)
      low[axis] = 1.0f - t;
    else
      high[axis] = t;
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 low(0.0f), high(1.0f);
    low[axis] = high[axis] = reversed ? 1.0f - t : t;
    handle->SetAnchors(low, high);
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  if (!IsInteractable()) return;
  // The value follows the pointer along the area the fill (or handle) moves in.
  const RectTransform* area = nullptr;
  // The parent is measured, not the fill itself, whose size changes with the value.
  if (RectTransform* fill = fillRect.Get()) area = dynamic_cast<const RectTransform*>(fill->Parent());
  if (!area)
    if (RectTransform* handle = handleRect.Get()) area = dynamic_cast<const RectTransform*>(handle->Parent());
  if (!area) area = dynamic_cast<const RectTransform*>(GetTransform());
  const Canvas* canvas = area ? area->GetCanvas() : nullptr;
  glm::vec2 local;
  if (!canvas || !canvas->ScreenPointToLocalPoint(*area, screen, local)) return;
  const UiRect& rect = area->Rect();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (rect.size[axis] <= 0.0f) return;
  float t = std::clamp((local[axis] - rect.min[axis]) / rect.size[axis], 0.0f, 1.0f);
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

}  // namespace korvo
