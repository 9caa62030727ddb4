#include "game/screens/button_handler.h"

namespace korvo::game {

void ButtonHandler::OnEnabled() {
  Button* button = GetGameObject()->GetComponent<Button>();
  if (!button) return;
  connected = Ref<Button>(button);
  connection = button->onClick.Connect([this] {
    Component* component = target.Get();
    if (component && invoke) invoke(*component);
  });
}

void ButtonHandler::OnDisabled() {
  if (Button* button = connected.Get()) button->onClick.Disconnect(connection);
  connected = nullptr;
  connection = -1;
}

}  // namespace korvo::game
