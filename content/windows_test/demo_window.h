#pragma once
// DemoWindow: the framework test scene's window, on its own camera canvas.
// It fades in while its panel slides up and the panel's cards pop in (two
// levels of nested windows); its button opens the pop-up.
#include "content/windows_test/animated_window.h"

namespace korvo {
class Button;
}

namespace korvo::content {

class DemoWindow : public AnimatedWindow {
 public:
  DemoWindow() = default;
  DemoWindow(const DemoWindow& other)
      : IWindow(other), AnimatedWindow(other), openPopUpButton(other.openPopUpButton) {}

  /// Opens the pop-up when clicked.
  Ref<Button> openPopUpButton;

 protected:
  void Initialize() override;
};

}  // namespace korvo::content
