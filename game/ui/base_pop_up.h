#pragma once
// BasePopUp: a window inside the main canvas's safe area that closes when
// its background button is tapped and destroys itself at the end of the
// frame in which it finished disappearing. Every showing after a hide is a
// fresh copy of its template.
#include "engine/routine/routine.h"
#include "game/ui/base_window.h"
#include "game/ui/i_pop_up.h"

namespace korvo {
class Button;
class Graphic;
}  // namespace korvo

namespace korvo::game {

class BasePopUp : public BaseWindow, public IPopUp {
 public:
  BasePopUp() = default;
  /// Caches and the destruction routine belong to one live pop-up: a copy starts without them.
  BasePopUp(const BasePopUp& other) : IWindow(other), BaseWindow(other), IPopUp(other) {}

  /// Starts a disappearance that leaves the object active (it is destroyed afterwards).
  void OnBackgroundTap() override;

 protected:
  /// Subscribes OnBackgroundTap to the background button's click.
  void Initialize() override;
  /// Then destroys the pop-up's object at the end of the frame.
  void OnDisappearingComplete() override;

  /// The UI rectangle of the pop-up's first child.
  ::korvo::RectTransform* contentsRectTransform();
  /// The graphic on the pop-up's own object.
  Graphic* backgroundGraphic();
  /// The first active button on the pop-up's object or below it.
  Button* backgroundButton();

  RoutineHandle destroyCoroutine;

 private:
  static Routine DestroyAtEndOfFrame(Ref<BasePopUp> popUp);

  Ref<::korvo::RectTransform> _contentsRectTransform;
  Ref<Graphic> _backGroundGraphic;
  Ref<Button> _backgroundButton;
};

}  // namespace korvo::game
