/*
 * Fades a pop-up's background while its contents scale, with both tweens running side by side.
 * Each OnPre hook first stops the tweens left from the opposite way.
 */
#include "content/windows_test/demo_pop_up.h"

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::content {

// Starts from zero scale and zero alpha each time, even when the pop-up was still closing.
void DemoPopUp::OnPreAppear() {
  Tweens::Kill(backgroundGraphic());
  if (::korvo::RectTransform* contents = contentsRectTransform()) {
    Tweens::Kill(contents);
    contents->SetLocalScale(glm::vec3(0.0f));
  }
  if (Graphic* background = backgroundGraphic()) background->SetAlpha(0.0f);
}

Routine DemoPopUp::AppearProgress() {
  Tween fade = UiTweens::Fade(backgroundGraphic(), backgroundAlpha, duration);
  Tween pop = Tweens::Scale(contentsRectTransform(), 1.0f, duration).SetEase(Ease::OutBack);
  // Waits for both tweens, which share one duration, before the routine ends.
  co_await WhenAll(fade, pop);
}

void DemoPopUp::OnPreDisappear() {
  Tweens::Kill(backgroundGraphic());
  Tweens::Kill(contentsRectTransform());
}

Routine DemoPopUp::DisappearProgress() {
  Tween fade = UiTweens::Fade(backgroundGraphic(), 0.0f, duration);
  Tween shrink = Tweens::Scale(contentsRectTransform(), 0.0f, duration).SetEase(Ease::InBack);
  co_await WhenAll(fade, shrink);
}

}  // namespace korvo::content
