#pragma once
// The app system as a game's first scene holds it: with its settings asset in
// place before it starts. Fixtures that start systems place it first, so that
// the save system (which asks it for the save format) finds settings to read.
#include <memory>
#include <optional>

#include "engine/world/game_object.h"
#include "game/device/app_system.h"

namespace korvo::testing {

inline game::AppSystem* PlaceAppSystem(
    std::shared_ptr<game::AppSettings> settings = std::make_shared<game::AppSettings>(),
    std::optional<game::DeviceFacts> device = std::nullopt) {
  GameObject* object = GameObject::Create("AppSystem");
  object->SetActive(false);
  GameObject::DontDestroyOnLoad(object);  // a first scene's systems outlive the scenes loaded after it
  auto* app = object->AddComponent<game::AppSystem>();
  app->appSettings = std::move(settings);
  app->deviceOverride = device;
  object->SetActive(true);
  return app;
}

}  // namespace korvo::testing
