#pragma once
// WindowsTestDirector: plays the framework test scene on its own, round after
// round: the window (and its nested windows) appears, the pop-up opens and is
// closed by a tap on its background, the window hides again. A status line
// names the state of each.
#include "engine/routine/routine.h"
#include "engine/world/component.h"
#include "engine/world/object.h"

namespace korvo {
class Text;
}

namespace korvo::content {

class WindowsTestDirector : public Component {
 public:
  WindowsTestDirector() = default;
  WindowsTestDirector(const WindowsTestDirector& other) : Component(other), status(other.status) {}

  /// The label that shows the windows' states.
  Ref<Text> status;

  void OnBeforeFirstFrame() override;
  void OnEveryFrame() override;

 private:
  Routine PlayRounds();
};

}  // namespace korvo::content
