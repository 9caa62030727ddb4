#pragma once
// Screen pixels, the one convention shared by projections, touch input and
// the UI: origin at the bottom-left corner of the drawable, x right, y up,
// in drawable pixels (physical pixels on high-DPI screens).
//
// Window (mouse) coordinates have their origin top-left, y down, in window
// units; WindowToScreenPoint is the only place that converts them.
#include <glm/glm.hpp>

namespace korvo {

struct ScreenMetrics {
  glm::ivec2 drawableSize{540, 960};  // pixels
  glm::ivec2 windowSize{540, 960};    // window units (mouse coordinates)
  float dpi = 96.0f;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static glm::ivec2 Size();
  static float Dpi();
  /// The metrics of the current world (kept up to date by the player).
  static ScreenMetrics& Metrics();
};

/// Converts a window point (top-left origin, y down, window units) to screen pixels.
inline glm::vec2 WindowToScreenPoint(const glm::vec2& windowPoint, const ScreenMetrics& metrics) {
  const glm::vec2 scale =
      glm::vec2(metrics.drawableSize) / glm::max(glm::vec2(metrics.windowSize), glm::vec2(1.0f));
  return {windowPoint.x * scale.x, static_cast<float>(metrics.drawableSize.y) - windowPoint.y * scale.y};
}

}  // namespace korvo
