#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace korvo {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
  float factor = scaleFactor;
  if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
    const glm::vec2 ratio = glm::max(screenSize, glm::vec2(1.0f)) / reference;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        // Blending in log space makes 0.5 treat doubling and halving alike.
        const float match =
            std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
        factor = std::exp2(std::log2(ratio.x) * (1.0f - match) + std::log2(ratio.y) * match);
        break;
      }
      case ScreenMatchMode::Expand:
        factor = std::min(ratio.x, ratio.y);
        break;
      case ScreenMatchMode::Shrink:
        factor = std::max(ratio.x, ratio.y);
        break;
    }
  }
  // A zero or broken factor would divide the layout by zero.
  return std::isfinite(factor) && factor > 1e-4f ? factor : 1.0f;
}

}  // namespace korvo
