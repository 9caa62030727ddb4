#pragma once
// SafeAreaFitter: keeps its rect on the device's safe area (the screen minus
// notches and rounded corners). On desktop the safe area is the whole window;
// tests and phone-shaped previews set insets on the UI module. Put it on a
// full-screen child of a screen-space canvas: its anchors follow the area.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/world/component.h"

namespace korvo {

class SafeAreaFitter : public Component {
 public:
  SafeAreaFitter() = default;
  SafeAreaFitter(const SafeAreaFitter& other) : Component(other) {}

  /// Applies the current safe area now (otherwise it follows on the next late frame).
  void Apply();

  void OnEnabled() override { Apply(); }
  void OnLateFrame() override;

 private:
  glm::vec4 applied_{-1.0f};
  glm::ivec2 appliedScreen_{-1};
};

}  // namespace korvo
