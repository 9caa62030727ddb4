#pragma once
// CanvasScaler: sets the scale factor of the canvas on its object, so that a
// layout made for one resolution holds on any window size.
#include <glm/glm.hpp>

#include "engine/world/component.h"

namespace korvo {

enum class CanvasScaleMode {
  ConstantPixelSize,    // scaleFactor as given
  ScaleWithScreenSize,  // from the reference resolution and the match setting
};

enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend of the width and height ratios (logarithmic), by matchWidthOrHeight
  Expand,              // the smaller ratio: the whole reference area stays visible
  Shrink,              // the larger ratio: the reference area fills the screen
};

class CanvasScaler : public Component {
 public:
  CanvasScaler() = default;
  CanvasScaler(const CanvasScaler& other) = default;

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// Pixels of the layout the content was made for (portrait phone).
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height, values between blend them.
  float matchWidthOrHeight = 0.0f;
  /// Screen pixels per canvas unit in ConstantPixelSize mode.
  float scaleFactor = 1.0f;

  /// Screen pixels per canvas unit for a screen (or camera viewport) of this many pixels.
  float ComputeScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace korvo
