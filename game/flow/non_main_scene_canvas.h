#pragma once
// NonMainSceneCanvas: lets a canvas of a secondary scene draw through the
// user-interface camera.
#include "engine/world/component.h"

namespace korvo {
class Canvas;
}

namespace korvo::game {

class NonMainSceneCanvas : public Component {
 public:
  /// Camera-space rendering on the UI camera, at this distance.
  static constexpr float kPlaneDistance = 100.0f;
  void OnCreated() override;

 private:
  Ref<Canvas> _canvas;
};

}  // namespace korvo::game
