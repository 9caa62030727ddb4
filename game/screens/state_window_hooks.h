#pragma once
// The bridge from a game state to its screen: show gets or creates the
// window of class T and shows it; hide disappears it with deactivation.
#include <optional>

#include "game/core/korvo.h"
#include "game/flow/game_states.h"
#include "game/ui/window_system.h"

namespace korvo::game {

template <class T>
StateWindowHooks WindowHooksFor() {
  return StateWindowHooks{
      .show =
          [] {
            WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
            if (!windows) return;
            if (T* window = windows->ForceGet<T>()) window->Appear(std::nullopt, std::nullopt);
          },
      .hide =
          [] {
            WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
            if (!windows) return;
            if (T* window = windows->Get<T>()) window->Disappear(std::nullopt, std::nullopt, true);
          },
  };
}

}  // namespace korvo::game
