/*
 * Listens to the click of the Button on its own object while enabled, and looks the target up
 * afresh at each click.
 */
#include "game/screens/button_handler.h"

namespace korvo::game {

void ButtonHandler::OnEnabled() {
  Button* button = GetGameObject()->GetComponent<Button>();
  if (!button) return;
  connection = button->onClick.Connect([this] {
    Component* component = target.Get();
    if (component && invoke) invoke(*component);
  });
}

void ButtonHandler::OnDisabled() { connection.Reset(); }

}  // namespace korvo::game
