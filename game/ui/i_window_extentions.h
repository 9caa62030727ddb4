#pragma once
// IWindowExtentions: null-safe show and hide of any window.
#include <optional>

#include "game/ui/i_window.h"

namespace korvo::game {

struct IWindowExtentions {
  /// window->Appear(delay, duration); nothing for a null window.
  static void Show(IWindow* window, std::optional<float> delay = std::nullopt,
                   std::optional<float> duration = std::nullopt);
  /// window->Disappear(delay, duration, false): hidden but left active; nothing for a null window.
  static void Hide(IWindow* window, std::optional<float> delay = std::nullopt,
                   std::optional<float> duration = std::nullopt);
};

}  // namespace korvo::game
