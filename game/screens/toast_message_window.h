#pragma once
// ToastMessageWindow: a strip that slides up with a short message and fades
// out again; the window itself stays shown, only the strip fades.
#include <string_view>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/base_window.h"

namespace korvo::game {

class ToastMessageWindow : public BaseWindow {
 public:
  /// Where the strip starts its slide, canvas units.
  static constexpr glm::vec2 kStripStart{0.0f, -250.0f};

  Ref<::korvo::CanvasGroup> textCanvasGroup;
  Ref<::korvo::RectTransform> textPanelRectTransform;
  Ref<Text> toastText;

  /// Shows `message`; a second call restarts the strip from the beginning.
  void ShowPanel(std::string_view message);

  /// Stops the strip's tweens without completing them.
  void OnDisabled() override;
};

}  // namespace korvo::game
