/*
 * Measures the active child rects in one pass, then places them left to right in a second,
 * changing only their anchored x.
 */
#include "engine/ui/horizontal_layout.h"

#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {
RectTransform* LaidOut(Transform* child) {
  if (!child->GetGameObject()->ActiveSelf()) return nullptr;
  return dynamic_cast<RectTransform*>(child);
}
}  // namespace

void HorizontalLayout::Arrange() {
  const auto& children = GetTransform()->Children();
  float width = 0.0f;
  int count = 0;
  for (Transform* child : children)
    if (RectTransform* rect = LaidOut(child)) {
      width += rect->SizeDelta().x;
      ++count;
    }
  if (count == 0) return;
  width += spacing * static_cast<float>(count - 1);
  // Widths 100 and 50 with spacing 20 total 170, so left starts at -85 and the centres land at -35
  // and 60.
  float left = -width * 0.5f;
  for (Transform* child : children)
    if (RectTransform* rect = LaidOut(child)) {
      const float size = rect->SizeDelta().x;
      const glm::vec2 at{left + size * 0.5f, rect->AnchoredPosition().y};
      // A child already in place is skipped, which spares it a new layout.
      if (rect->AnchoredPosition() != at) rect->SetAnchoredPosition(at);
      left += size + spacing;
    }
}

}  // namespace korvo
