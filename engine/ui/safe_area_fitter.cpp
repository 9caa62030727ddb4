/*
 * Expresses the safe area as anchors of its rect, and applies it again in the late step when the
 * area or the screen size differs from the last applied pair.
 */
#include "engine/ui/safe_area_fitter.h"

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/world/game_object.h"

namespace korvo {

void SafeAreaFitter::OnLateFrame() {
  const glm::vec4 area = GetGameObject()->GetWorld()->Module<UiModule>().SafeArea();
  if (area != applied_ || Screen::Size() != appliedScreen_) Apply();
}

void SafeAreaFitter::Apply() {
  auto* rect = dynamic_cast<RectTransform*>(GetTransform());
  if (!rect) {
    Log::Warning("SafeAreaFitter on '{}' needs a RectTransform", Name());
    return;
  }
  // At least one pixel, so an empty window can't cause a division by zero.
  const glm::vec2 screen = glm::max(glm::vec2(Screen::Size()), glm::vec2(1.0f));
  const glm::vec4 area = GetGameObject()->GetWorld()->Module<UiModule>().SafeArea();
  applied_ = area;
  appliedScreen_ = Screen::Size();
  // Anchors as fractions of the screen, which a screen-space canvas spans exactly.
  const glm::vec2 low = glm::vec2(area.x, area.y) / screen;
  // Area {0, 100, 1000, 1800} on a 1000x2000 screen gives anchors (0, 0.05) and (1, 0.95).
  const glm::vec2 high = (glm::vec2(area.x, area.y) + glm::vec2(area.z, area.w)) / screen;
  rect->SetAnchors(low, high);
  rect->SetSizeDelta(glm::vec2(0.0f));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace korvo
