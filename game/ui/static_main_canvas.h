#pragma once
// StaticMainCanvas: the permanent main canvas, itself a window. Its
// safe-area rectangle is the parent of every pop-up and hand tutorial.
#include "game/ui/base_window.h"

namespace korvo::game {

class StaticMainCanvas : public BaseWindow {
 public:
  StaticMainCanvas() = default;
  /// The cache belongs to one live canvas: a copy finds its own.
  StaticMainCanvas(const StaticMainCanvas& other) : IWindow(other), BaseWindow(other) {}

  /// The UI rectangle of the first active safe-area fitter on the canvas object or below; null without one.
  ::korvo::RectTransform* SafeAreaRectTransform();

 protected:
  /// Puts the canvas at the plane distance of the UI camera (100 world units).
  void Initialize() override;

 private:
  Ref<::korvo::RectTransform> safeAreaTransform;
};

}  // namespace korvo::game
