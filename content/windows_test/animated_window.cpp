/*
 * Shows and hides a window by a fade, a slide or a pop, as `animation` selects. The OnPre hooks
 * stop running tweens, then the Progress routines start one new tween and wait for it. A slide is
 * measured from the position stored in Initialize.
 */
#include "content/windows_test/animated_window.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::content {

void AnimatedWindow::Initialize() {
  BaseWindow::Initialize();
  // Stored before a slide can move the window. The type is written with its full scope because
  // RectTransform alone names the accessor here.
  if (::korvo::RectTransform* rect = RectTransform()) shownPosition_ = rect->AnchoredPosition();
}

// Clears all three possible targets, so a tween is stopped even if `animation` has changed since
// it began.
void AnimatedWindow::KillTweens() {
  Tweens::Kill(CanvasGroup());
  Tweens::Kill(RectTransform());
  Tweens::Kill(GetTransform());
}

void AnimatedWindow::ApplyHiddenPose() {
  switch (animation) {
    case WindowAnimation::Fade:
      if (::korvo::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0.0f);
      break;
    case WindowAnimation::Slide:
      if (::korvo::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition(shownPosition_ + offset);
      break;
    case WindowAnimation::Pop:
      GetTransform()->SetLocalScale(glm::vec3(0.0f));
      break;
  }
}

void AnimatedWindow::OnPreAppear() {
  KillTweens();
  // Only a hidden window starts from the hidden pose; one caught half-way
  // out turns back from where it is.
  if (!IsVisible() && !IsDisappearing()) ApplyHiddenPose();
}

Routine AnimatedWindow::AppearProgress() {
  Tween tween;
  switch (animation) {
    case WindowAnimation::Fade:
      tween = UiTweens::Fade(CanvasGroup(), 1.0f, duration).SetEase(Ease::OutQuad);
      break;
    case WindowAnimation::Slide:
      tween = UiTweens::AnchoredMove(RectTransform(), shownPosition_, duration).SetEase(Ease::OutBack);
      break;
    case WindowAnimation::Pop:
      tween = Tweens::Scale(GetTransform(), 1.0f, duration).SetEase(Ease::OutBack);
      break;
  }
  // The window holds its starting pose during this delay; disappearing has none.
  tween.SetDelay(appearDelay);
  co_await tween;
}

void AnimatedWindow::OnPreDisappear() { KillTweens(); }

// Ends on the same values that ApplyHiddenPose sets, so the next appearance starts without a jump.
Routine AnimatedWindow::DisappearProgress() {
  Tween tween;
  switch (animation) {
    case WindowAnimation::Fade:
      tween = UiTweens::Fade(CanvasGroup(), 0.0f, duration).SetEase(Ease::InQuad);
      break;
    case WindowAnimation::Slide:
      tween =
          UiTweens::AnchoredMove(RectTransform(), shownPosition_ + offset, duration).SetEase(Ease::InBack);
      break;
    case WindowAnimation::Pop:
      tween = Tweens::Scale(GetTransform(), 0.0f, duration).SetEase(Ease::InBack);
      break;
  }
  co_await tween;
}

}  // namespace korvo::content
