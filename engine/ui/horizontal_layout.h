#pragma once
// HorizontalLayout: lines up the active child rectangles of its object side
// by side, centred as a row on the object's pivot, `spacing` canvas units
// apart. Children coming and going (a goal row, a list of icons) re-flow in
// the same frame's late step; a steady row costs one pass over its children.
#include "engine/world/component.h"

namespace korvo {

class HorizontalLayout : public Component {
 public:
  float spacing = 20.0f;

  /// Places the children now (also done every late step).
  void Arrange();
  void OnLateFrame() override { Arrange(); }
};

}  // namespace korvo
