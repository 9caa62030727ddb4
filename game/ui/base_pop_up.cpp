#include "game/ui/base_pop_up.h"

#include "engine/routine/wait.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/korvo.h"
#include "game/ui/pop_up_system.h"

namespace korvo::game {
// The pop-up system's routine rather than one of the pop-up's own: a
// disappearance that also deactivates the object would stop it; nor one of
// the shared runner, whose routines all stop when the ready state ends. Either
// way the pop-up would never go.
Routine BasePopUp::DestroyAtEndOfFrame(Ref<BasePopUp> popUp) {
  co_await WaitForEndOfFrame();
  BasePopUp* alive = popUp.Get();
  if (!alive) co_return;
  alive->destroyCoroutine = {};
  Object::Destroy(alive->GetGameObject());
}

void BasePopUp::Initialize() {
  BaseWindow::Initialize();
  if (Button* button = backgroundButton()) {
    button->onClick.ConnectPermanently([popUp = Ref<BasePopUp>(this)] {
      if (BasePopUp* alive = popUp.Get()) alive->OnBackgroundTap();
    });
  }
}

void BasePopUp::OnBackgroundTap() { Disappear(std::nullopt, std::nullopt, false); }

void BasePopUp::OnDisappearingComplete() {
  BaseWindow::OnDisappearingComplete();
  if (destroyCoroutine.IsRunning()) return;
  if (PopUpSystem* popUps = Korvo::FindSystem<PopUpSystem>())
    destroyCoroutine = StartRoutine(*popUps, DestroyAtEndOfFrame(Ref<BasePopUp>(this)));
  else
    Object::Destroy(GetGameObject());  // no system to run it (shutting down): the engine's own deferral
}

::korvo::RectTransform* BasePopUp::contentsRectTransform() {
  if (!_contentsRectTransform) {
    Transform* self = GetTransform();
    if (!self->Children().empty())
      _contentsRectTransform =
          self->Children().front()->GetGameObject()->GetComponent<::korvo::RectTransform>();
  }
  return _contentsRectTransform.Get();
}

Graphic* BasePopUp::backgroundGraphic() {
  if (!_backGroundGraphic) _backGroundGraphic = GetComponent<Graphic>();
  return _backGroundGraphic.Get();
}

Button* BasePopUp::backgroundButton() {
  if (!_backgroundButton) _backgroundButton = GetGameObject()->GetComponentInChildren<Button>(false);
  return _backgroundButton.Get();
}

}  // namespace korvo::game
