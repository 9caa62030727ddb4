/*
 * Builds a scene in which one button earns gold and another pops up feedback. A single gold record
 * is shared by the currency system, the panel and the earn button, so a click changes the very
 * object the panel is bound to. One camera supplies the world point the gold starts from, while a
 * second one carries the canvas. Registration only hands over the builder function, which fills
 * whatever scene it is called with.
 */
#include "content/currency_test/currency_test_scene.h"

#include <memory>

#include "content/ui/feedback_templates.h"
#include "content/ui/palette.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "game/core/korvo.h"
#include "game/device/app_system.h"
#include "game/device/camera_system.h"
#include "game/economy/currency_data.h"
#include "game/economy/currency_panel_handler.h"
#include "game/economy/currency_system.h"
#include "game/match/screen_targets.h"
#include "game/save/save_system.h"
#include "game/ui/feedback/emoji_feedback.h"
#include "game/ui/feedback/feedback_system.h"
#include "game/ui/feedback/i_feedback_extentions.h"
#include "game/ui/feedback/text_feedback.h"
#include "game/ui/i_window_extentions.h"

namespace korvo::content {
namespace {

constexpr Color kPill{0.05f, 0.06f, 0.10f, 0.9f};

/// A gold coin with a darker rim; the flying copies show the icon as it is.
std::shared_ptr<Texture2D> MakeCoinTexture(int size) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured between pixel centres and the middle, hence the 0.5: in a 96 pixel texture the
      // corner pixel lies 47.5 away on each axis, so r is about 67.2.
      const float r =
          glm::length(glm::vec2(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half));
      // At size 96 this is 47.5 - r, clamped: opaque up to 46.5 and transparent from 47.5, which
      // gives a soft edge one pixel wide that ends inside the texture.
      const float alpha = glm::clamp(half - 1.0f - r + 0.5f, 0.0f, 1.0f);
      // At size 96 the rim begins 37.44 pixels from the middle. Both colours carry the same alpha,
      // so the choice does not disturb the soft edge.
      const Color colour =
          r > half * 0.78f ? Color{0.80f, 0.52f, 0.10f, alpha} : Color{1.0f, 0.82f, 0.25f, alpha};
      texture->SetPixel(x, y, colour);
    }
  texture->Apply();
  return texture;
}

std::shared_ptr<game::CurrencyData> MakeGold() {
  auto gold = std::make_shared<game::CurrencyData>();
  gold->key = "GOLD";
  gold->icon = Sprite::Create(MakeCoinTexture(96));
  return gold;
}

void BuildCurrencyTest(Scene& scene) {
  GameObject::Create("Korvo", scene)->AddComponent<game::Korvo>();
  GameObject* systems = GameObject::Create("Systems", scene);
  systems->AddComponent<game::AppSystem>()->appSettings = std::make_shared<game::AppSettings>();
  systems->AddComponent<game::SaveSystem>();
  systems->AddComponent<game::CameraSystem>();
  const std::shared_ptr<game::CurrencyData> gold = MakeGold();
  systems->AddComponent<game::CurrencySystem>()->currencyScriptables = {gold};
  systems->AddComponent<game::FeedbackSystem>()->feedbackPrefabs = game::BuildFeedbackTemplates();

  // The flow starts at a point of the 3D world: the main camera gives it one under the button.
  GameObject* mainObject = GameObject::Create("Main Camera", scene);
  mainObject->SetTag("MAINCamera");
  Camera* main = mainObject->AddComponent<Camera>();
  main->backgroundColor = palette::kTestBackground;
  GameObject* uiObject = GameObject::Create("UI Camera", scene);
  uiObject->SetTag("UICamera");
  uiObject->GetTransform()->SetPosition({0.0f, 0.0f, -2000.0f});
  Camera* uiCamera = uiObject->AddComponent<Camera>();
  uiCamera->projection = CameraProjection::Orthographic;
  // Clearing depth alone keeps the colours the main camera has drawn, and the zero culling mask
  // selects no layer, so scene objects are not drawn a second time.
  uiCamera->clearFlags = CameraClearFlags::Depth;
  uiCamera->depth = 1.0f;
  uiCamera->cullingMask = 0;

  const UiBuilder ui(&scene);
  GameObject* root = ui.CanvasRoot("Canvas");
  Canvas* canvas = root->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = uiCamera;
  Transform* parent = root->GetTransform();
  ui.Label("Title", parent, {0, 700}, {1000, 120}, "CURRENCY TEST", 80);

  Image* pill = ui.Panel("GoldPanel", parent, {0, 420}, {420, 120}, kPill);
  auto* panel = pill->GetGameObject()->AddComponent<game::CurrencyPanelHandler>();
  panel->currencyData = gold;
  panel->currencyImage = ui.Panel("Coin", pill->GetTransform(), {-140, 0}, {96, 96}, Color{1, 1, 1, 1});
  panel->currencyText = ui.Label("Amount", pill->GetTransform(), {50, 0}, {280, 110}, "0", 64);

  Button* earn = ui.MakeButton("EarnButton", parent, {0, -500}, {560, 170}, palette::kGreen, "+250 GOLD", 72);
  Transform* earnTransform = earn->GetTransform();
  // The handler shares ownership of the gold but holds the camera and the transform as plain
  // pointers, so both must live as long as the button can be clicked.
  earn->onClick.ConnectPermanently([gold, main, earnTransform] {
    // With no screen centre for the button the click earns nothing. Otherwise the pixel position,
    // with a depth of 10, becomes the world point passed along with the amount.
    if (const auto screen = game::ScreenCentre(*earnTransform))
      gold->AddCurrency(250.0, main->ScreenToWorldPoint({screen->x, screen->y, 10.0f}), {});
  });

  // Feedback pop-ups over the canvas: a word and a face, each back in its pool after a second.
  Button* cheer =
      ui.MakeButton("FeedbackButton", parent, {0, -750}, {560, 150}, palette::kBlue, "FEEDBACK", 64);
  // These two small rectangles only mark where the pop-ups appear, the word left of the middle and
  // the face right of it and slightly higher.
  RectTransform* wordAt = ui.Rect("WordAt", parent, {-200, 0}, {10, 10});
  RectTransform* faceAt = ui.Rect("FaceAt", parent, {220, 40}, {10, 10});
  cheer->onClick.ConnectPermanently([canvas, wordAt, faceAt] {
    using X = game::IFeedbackExtentions;
    // Looked up on each click rather than captured; without a feedback system the click does
    // nothing.
    auto* feedbacks = game::Korvo::GetSystem<game::FeedbackSystem>();
    if (!feedbacks) return;
    // The feedback passes through the position helper and is tested once, on what comes out; the
    // text is set before the pop-up is shown.
    if (auto* word = X::SetAppearPosition(feedbacks->Create<game::TextFeedback>(canvas), wordAt)) {
      word->SetText("GREAT!");
      game::IWindowExtentions::Show(word);
    }
    if (auto* face =
            X::SetScale(X::SetAppearPosition(feedbacks->Create<game::EmojiFeedback>(canvas), faceAt), 1.3f))
      game::IWindowExtentions::Show(face->SetEmojiType(game::EmojiType::HeartEyes));
  });
}

}  // namespace

void RegisterCurrencyTest(SceneManager& scenes) {
  scenes.AddToBuildList(kCurrencyTestScenePath, BuildCurrencyTest);
}

}  // namespace korvo::content
