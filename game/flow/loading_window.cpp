#include "game/flow/loading_window.h"

#include "engine/routine/wait.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::game {

void LoadingWindow::SetCanvasGroupAlpha(float alpha) {
  // Before initialisation the cached group is not set yet; the object's own one is meant.
  ::korvo::CanvasGroup* group = canvasGroup ? canvasGroup.Get() : GetComponent<::korvo::CanvasGroup>();
  if (group) group->SetAlpha(alpha);
}

void LoadingWindow::Initialize() {
  BaseWindow::Initialize();
  SetCanvasGroupAlpha(1.0f);
}

void LoadingWindow::OnPreAppear() { SetCanvasGroupAlpha(0.0f); }

Routine LoadingWindow::AppearProgress() { co_await FadeTo(1.0f); }

void LoadingWindow::OnPreDisappear() { SetCanvasGroupAlpha(1.0f); }

Routine LoadingWindow::DisappearProgress() {
  // The framework stopped blocking at the start of the disappearance; the
  // cover keeps swallowing touches until it has faded away.
  SetBlocksRaycasts(true);
  co_await FadeTo(0.0f);
}

Routine LoadingWindow::FadeTo(float alpha) {
  ::korvo::CanvasGroup* group = CanvasGroup();
  if (!group) {
    co_await NextFrame();
    co_return;
  }
  // An appearance overlapping a disappearance must not fight over the alpha:
  // the later fade wins, and the killed one reports done to its waiter.
  Tweens::Kill(group);
  co_await UiTweens::Fade(group, alpha, FADE_DURATION).SetEase(Ease::Linear);
}

}  // namespace korvo::game
