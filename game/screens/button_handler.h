#pragma once
// ButtonHandler: the authored binding of a button's click to a handler of a
// component (a window's _NextButton, a PlayButton's _StartFirstLevel ...).
// A Button's click callbacks are not copied with a template, but this
// component and its target reference are, so copies call their own target.
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"

namespace korvo::game {

class ButtonHandler : public Component {
 public:
  /// The component whose handler runs; a missing target makes clicks do nothing.
  Ref<Component> target;
  void (*invoke)(Component& target) = nullptr;

  void OnEnabled() override;
  void OnDisabled() override;

  /// Adds a handler on the button's object that calls (target.*Method)().
  template <class T, void (T::*Method)()>
  static ButtonHandler* Bind(Button& button, T& handlerTarget) {
    auto* handler = button.GetGameObject()->AddComponent<ButtonHandler>();
    handler->target = Ref<Component>(&handlerTarget);
    handler->invoke = [](Component& component) { (static_cast<T&>(component).*Method)(); };
    return handler;
  }

 private:
  Connection connection;
};

}  // namespace korvo::game
