/*
 * Builds the main menu window and a small scene that shows it on its own. BuildMainMenu takes the
 * framework's menu template and hangs the showcase pictures under it, each with its own
 * FloatingPicture. The scene builder sets up the core object, a UI camera and the systems, gives
 * the window system this menu as its only prefab, and adds a component that asks for the menu
 * before the first frame.
 */
#include "content/korvo/main_menu.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <optional>

#include "content/items/item_kind.h"
#include "content/ui/screen_templates.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/component.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "engine/world/time.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/screens/state_window_hooks.h"
#include "game/ui/window_system.h"

namespace korvo::content {
namespace {

/// Bobs a UI rectangle up and down about where it was placed.
class FloatingPicture : public Component {
 public:
  float amplitude = 18.0f;  // reference pixels
  float period = 2.4f;      // seconds
  // Shifts the start of the bob, so pictures with equal periods move out of step.
  float phase = 0.0f;       // radians

  void OnBeforeFirstFrame() override {
    rect_ = GetGameObject()->GetComponent<RectTransform>();
    // Every later position is an offset from this one, so the bob cannot drift; code that moves
    // the picture after this point is overruled on the next frame.
    if (RectTransform* rect = rect_.Get()) base_ = rect->AnchoredPosition();
  }
  void OnEveryFrame() override {
    RectTransform* rect = rect_.Get();
    if (!rect) return;
    // One full turn per period, which must not be zero. With period 2.4 and phase 0, 0.6 seconds
    // gives a quarter turn and the picture stands 18 above its base.
    const double angle = 2.0 * 3.14159265358979 * Time::TimeSinceStart() / period + phase;
    rect->SetAnchoredPosition({base_.x, base_.y + amplitude * static_cast<float>(std::sin(angle))});
  }

 private:
  Ref<RectTransform> rect_;  // looked up once, not every frame
  glm::vec2 base_{0.0f};
};

/// Two rows of three kinds, staggered so that they never bob together.
void AddShowcase(Transform* root) {
  const UiBuilder ui;
  constexpr float kPicture = 170.0f;  // two rows and their bob fit between the subtitle and PLAY
  for (int i = 0; i < static_cast<int>(std::size(kShowcaseKinds)); ++i) {
    const std::optional<int> type = FindItemKindType(kShowcaseKinds[i]);
    const ItemKind* kind = type ? FindItemKind(*type) : nullptr;
    // An unknown kind leaves its place empty; the others keep theirs, since places come from i.
    if (!kind) continue;
    const int row = i / 3;
    const int column = i % 3;
    // The first picture lands at (-290, 100), the last at (290, -110). Rows are 210 apart and
    // pictures 170 high, so the gap of 40 just holds two opposite bobs of 18.
    const glm::vec2 at{(static_cast<float>(column) - 1.0f) * 250.0f + (row == 1 ? 40.0f : -40.0f),
                       100.0f - static_cast<float>(row) * 210.0f};
    RectTransform* rect = ui.Rect("Showcase", root, at, {kPicture, kPicture});
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetSprite(ItemPicture(*kind));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    auto* floating = rect->GetGameObject()->AddComponent<FloatingPicture>();
    // Six phases from 0 to 5.5 radians stay within one turn of about 6.28, so no two are alike.
    floating->phase = static_cast<float>(i) * 1.1f;
  }
}

/// Shows the menu the way the initial game state does.
class ShowMainMenu : public Component {
 public:
  void OnBeforeFirstFrame() override { game::WindowHooksFor<game::MainMenuWindow>().show(); }
};

void BuildMainMenuScene(Scene& scene) {
  GameObject::Create("Korvo", scene)->AddComponent<game::Korvo>();
  GameObject* cameraObject = GameObject::Create("UI Camera", scene);
  cameraObject->SetTag("UICamera");
  cameraObject->AddComponent<Camera>();
  GameObject::Create("AppSystem", scene)->AddComponent<game::AppSystem>()->appSettings =
      std::make_shared<game::AppSettings>();
  GameObject::Create("WindowSystem", scene)->AddComponent<game::WindowSystem>()->windowPrefabs = {
      BuildMainMenu()};
  GameObject::Create("ShowMainMenu", scene)->AddComponent<ShowMainMenu>();
}

}  // namespace

game::MainMenuWindow* BuildMainMenu() {
  game::MainMenuWindow* menu = game::BuildMainMenuTemplate();
  AddShowcase(menu->GetTransform());
  return menu;
}

void RegisterMainMenuScene(SceneManager& scenes) {
  // Passes the builder itself, so nothing of the scene is made at registration.
  scenes.AddToBuildList(kMainMenuScenePath, BuildMainMenuScene);
}

}  // namespace korvo::content
