#pragma once
// Currencies for the economy tests: a world with a registry host and 0.1 s
// frames, an overlay canvas, tagged cameras, and panels with a label and an
// icon whose labels show plain digits unless a test asks for another format.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "game/economy/currency_data.h"
#include "game/economy/currency_panel_handler.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

class EconomyTest : public SystemTest {
 protected:
  EconomyTest() {
    Screen::Metrics().drawableSize = {540, 960};
    Screen::Metrics().windowSize = {540, 960};
    MakeCamera("MAINCamera", {0, 5, -10});
    MakeCamera("UICamera", {0, 0, -500});
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    icon = std::make_shared<Sprite>();
  }

  /// A currency with the key, showing plain digits ("#").
  static std::shared_ptr<CurrencyData> MakeCurrency(const std::string& key) {
    auto currency = std::make_shared<CurrencyData>();
    currency->key = key;
    currency->willAbbrivate = false;
    currency->willFormat = false;
    return currency;
  }

  /// A panel on the canvas at `position` (canvas units), with a label and an icon image.
  CurrencyPanelHandler* MakePanel(const std::shared_ptr<CurrencyData>& currency,
                                  glm::vec2 position = {0, 700}) {
    GameObject* object = GameObject::Create("CurrencyPanel");
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(canvas->GetTransform(), false);
    rect->SetAnchoredPosition(position);
    object->SetActive(false);  // wired up first, enabled last, as a scene would be
    auto* panel = object->AddComponent<CurrencyPanelHandler>();
    panel->currencyData = currency;
    panel->currencyText = Child("Amount", rect, {60, 0})->AddComponent<Text>();
    panel->currencyImage = Child("Icon", rect, {-120, 0})->AddComponent<Image>();
    object->SetActive(true);
    game->world.Module<UiModule>().Refresh();
    return panel;
  }

  static GameObject* Child(const char* name, Transform* parent, glm::vec2 position) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    rect->SetAnchoredPosition(position);
    return object;
  }

  static std::string Label(const CurrencyPanelHandler* panel) { return panel->currencyText->GetText(); }
  /// The label read as a number (plain-digit panels).
  static double Shown(const CurrencyPanelHandler* panel) { return std::stod(Label(panel)); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }

  GameObject* canvas = nullptr;
  std::shared_ptr<Sprite> icon;

 private:
  static void MakeCamera(const std::string& tag, const glm::vec3& position) {
    GameObject* object = GameObject::Create(tag);
    object->SetTag(tag);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<Camera>();
  }
};

}  // namespace korvo::game::testing
