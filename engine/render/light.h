#pragma once
// Light: the scene's directional light, shining along its transform's forward
// axis. The renderer uses the first enabled one; ambient and fog live in the
// renderer's RenderSettings.
#include "engine/render/color.h"
#include "engine/world/component.h"

namespace korvo {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;  // multiplies the colour

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace korvo
