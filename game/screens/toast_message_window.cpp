/*
 * Runs each message as two separate tween tracks: a fade on the canvas group (0.1 s in, 1.2 s
 * held, 0.1 s out) and a slide on the strip's rectangle. Each track is killed through its own
 * target, so a new message or a deactivation stops both.
 */
#include "game/screens/toast_message_window.h"

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace korvo::game {

void ToastMessageWindow::ShowPanel(std::string_view message) {
  if (::korvo::CanvasGroup* group = textCanvasGroup.Get()) {
    Tweens::Kill(group, false);
    group->SetAlpha(0.0f);
    if (Text* text = toastText.Get()) text->SetText(message);
    // The sequence targets the group, so the next message's Kill(group) stops it too.
    Tweens::CreateSequence()
        .Append(UiTweens::Fade(group, 1.0f, 0.1f))
        .AppendInterval(1.2f)
        .Append(UiTweens::Fade(group, 0.0f, 0.1f))
        .SetTarget(group);
  } else if (Text* text = toastText.Get()) {
    text->SetText(message);
  }
  if (::korvo::RectTransform* strip = textPanelRectTransform.Get()) {
    // The 2 s slide outlasts the 1.4 s fade, so it can still be running when the text is already
    // transparent.
    Tweens::Kill(strip, false);
    strip->SetAnchoredPosition(kStripStart);
    UiTweens::AnchoredMove(strip, glm::vec2(0.0f), 2.0f);
  }
}

void ToastMessageWindow::OnDisabled() {
  BaseWindow::OnDisabled();
  if (::korvo::CanvasGroup* group = textCanvasGroup.Get()) Tweens::Kill(group, false);
  if (::korvo::RectTransform* strip = textPanelRectTransform.Get()) Tweens::Kill(strip, false);
}

}  // namespace korvo::game
