/*
 * Builds the match HUD: the goal row, the clock and the star counter on one canvas, plus a camera
 * rig away from the level that supplies pictures of the goals. BuildHud is the entry point and
 * makes the rig first, because the goal row keeps a pointer to its RenderCamera. The canvas, the
 * safe area and the three rows follow, each row a child of the safe area. The builders create and
 * place the widgets, then hand pointers to them to the game components GoalPanel, GoalUI,
 * TimePanel and StarPanel.
 */
#include "content/korvo/hud.h"

#include <memory>

#include "content/ui/icon_pictures.h"
#include "content/ui/palette.h"
#include "content/ui/screen_parts.h"
#include "content/ui/star_picture.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/match/goal_panel.h"
#include "game/match/goal_ui.h"
#include "game/match/render_camera.h"
#include "game/match/star_panel.h"
#include "game/match/time_panel.h"

namespace korvo::content {
namespace {

constexpr Color kPill{0.05f, 0.06f, 0.10f, 0.85f};
constexpr Color kCard{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr int kPictureSize = 128;

/// A camera far below the level that draws only the picture layer into a texture, on demand.
game::RenderCamera* BuildGoalPictureRig(Scene& scene) {
  GameObject* rig = GameObject::Create("GoalPictureRig", scene);
  // The distance and the far plane of 10 together keep the level out of the pictures, and the
  // rig's objects out of the players' view.
  rig->GetTransform()->SetPosition({0.0f, -500.0f, 0.0f});
  GameObject* cameraObject = GameObject::Create("GoalPictureCamera", scene);
  cameraObject->GetTransform()->SetParent(rig->GetTransform(), false);
  cameraObject->GetTransform()->SetLocalPosition({0.0f, 0.45f, -1.2f});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 32.0f;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 10.0f;
  camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};  // transparent around the object
  // An object placed under ObjectParent has to be on layer 7, or its picture stays empty.
  camera->cullingMask = LayerBit(7);
  camera->SetEnabled(false);  // drawn once per picture
  GameObject* parent = GameObject::Create("ObjectParent", scene);
  parent->GetTransform()->SetParent(rig->GetTransform(), false);
  // With the camera at z -1.2 this puts the object 2.2 in front of it, well between the near and
  // far planes.
  parent->GetTransform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
  auto* renderCamera = rig->AddComponent<game::RenderCamera>();
  renderCamera->cam = camera;
  renderCamera->objectParent = parent->GetTransform();
  renderCamera->targetTexture = std::make_shared<RenderTexture>(kPictureSize, kPictureSize);
  return renderCamera;
}

/// One goal: the picture on a card, the count in a badge, a tick once met.
game::GoalUI* BuildGoalEntryTemplate(const UiBuilder& templates) {
  // Made without a scene or a parent, since this is a template and not a visible card. Raycasts
  // are switched off on its images so that a card does not take touches meant for the heap.
  Image* card = game::screen_parts::Rounded(28).Panel("GoalUI", nullptr, {0, 0}, {150, 150}, kCard);
  card->SetRaycastTarget(false);
  auto* entry = card->GetGameObject()->AddComponent<game::GoalUI>();
  entry->targetObjectImage = card;
  auto* picture = templates.Rect("Picture", card->GetTransform(), {0, 6}, {132, 132})
                      ->GetGameObject()
                      ->AddComponent<RawImage>();
  picture->SetRaycastTarget(false);
  entry->targetObjectRawImage = picture;
  Image* badge =
      game::screen_parts::Rounded(24).Panel("CountBadge", card->GetTransform(), {48, -52}, {76, 56}, kInk);
  badge->SetRaycastTarget(false);
  entry->goalText = templates.Label("Count", badge->GetTransform(), {0, 0}, {76, 56}, "3", 40);
  // Same centre as the count badge and larger, 80 by 80 against 76 by 56, so once shown it takes
  // the badge's place. It starts inactive.
  Image* tick = game::screen_parts::Rounded(40).Panel("Tick", card->GetTransform(), {48, -52}, {80, 80},
                                                      palette::kGreen);
  tick->SetRaycastTarget(false);
  game::screen_parts::Icon("Mark", tick->GetTransform(), {0, 0}, {64, 64},
                           game::screen_parts::IconSprite(game::MakeCheckTexture(96)));
  tick->GetGameObject()->SetActive(false);
  entry->tick = tick->GetGameObject();
  return entry;
}

void BuildGoalRow(const UiBuilder& ui, Transform* root, game::RenderCamera* pictures) {
  // Fully transparent at first; GoalPanel receives it below along with the 0.6. It is created
  // before the panel so that it comes behind the cards.
  Image* backdrop = ui.Backdrop(root, {0, 0, 0, 0});
  backdrop->SetRaycastTarget(false);  // the entrance darkens the scene, it never takes its touches
  RectTransform* panel = ui.Rect("GoalPanel", root, {0, 0}, {1000, 190});
  // Anchored to the middle of the top edge, so positive y values below are off the screen and
  // negative ones are down from the top.
  panel->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  panel->GetGameObject()->AddComponent<CanvasGroup>();
  auto* goals = panel->GetGameObject()->AddComponent<game::GoalPanel>();
  RectTransform* row = ui.Rect("Goals", panel, {0, 0}, {1000, 170});
  // At full width five cards of 150 need 5 * 150 + 4 * 24 = 846 of the row's 1000 units; a sixth
  // would need 1020.
  row->GetGameObject()->AddComponent<HorizontalLayout>()->spacing = 24.0f;
  goals->goalUITemplate = BuildGoalEntryTemplate(UiBuilder{});
  goals->goalUiParent = row;
  goals->parentRect = panel;
  goals->startAncPos = {0, 260, 0};    // above the screen
  goals->middleAncPos = {0, -900, 0};  // the middle, over the darkened heap
  goals->endAncPos = {0, -420, 0};     // under the clock, above the bowl
  goals->duration1 = 0.5f;
  goals->duration2 = 0.45f;
  goals->delay = 1.0f;
  goals->transparentBG = backdrop;
  goals->transparcyValue = 0.6f;
  goals->renderCamera = pictures;
  // Equal to startAncPos, so the row is already out of sight before its entrance begins. Keep the
  // two in step.
  panel->SetAnchoredPosition({0, 260});
}

void BuildClock(Scene& scene, const UiBuilder& ui, Transform* root) {
  Image* pill = game::screen_parts::Rounded(40, &scene).Panel("TimePanel", root, {0, 0}, {260, 96}, kPill);
  pill->SetRaycastTarget(false);
  pill->GetRectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // The same height as the star counter, so both stand in one line. The goal row's final position,
  // -420, is chosen to clear it.
  pill->GetRectTransform()->SetAnchoredPosition({0, -290});
  pill->GetGameObject()->AddComponent<CanvasGroup>();
  auto* clock = pill->GetGameObject()->AddComponent<game::TimePanel>();
  clock->timeText = ui.Label("Time", pill->GetTransform(), {0, 0}, {260, 96}, "00:00", 60, palette::kWhite);
}

void BuildStarCounter(Scene& scene, const UiBuilder& ui, Transform* root) {
  RectTransform* area = ui.Rect("StarPanel", root, {0, 0}, {260, 100});
  area->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  area->SetAnchoredPosition({170, -290});
  game::screen_parts::Rounded(40, &scene)
      .Panel("Back", area, {20, 0}, {220, 84}, kPill)
      ->SetRaycastTarget(false);
  // One sprite shared by the visible icon and the panel's starIconSprite, so the two cannot
  // differ.
  const std::shared_ptr<Sprite> star = Sprite::Create(game::MakeStarTexture(96));
  Image* icon = ui.Panel("StarIcon", area, {-70, 0}, {96, 96}, palette::kWhite);
  icon->SetSprite(star);
  icon->SetRaycastTarget(false);
  auto* stars = area->GetGameObject()->AddComponent<game::StarPanel>();
  stars->starIcon = icon;
  stars->starIconSprite = star;
  stars->starCountText = ui.Label("Count", area, {50, 0}, {150, 84}, "0", 56, palette::kWhite);
}

}  // namespace

// The canvas keeps the uiCamera pointer, so the camera has to outlive it.
void BuildHud(Scene& scene, Camera* uiCamera) {
  game::RenderCamera* pictures = BuildGoalPictureRig(scene);
  const UiBuilder ui(&scene);
  GameObject* root = ui.CanvasRoot("HudCanvas");
  Canvas* canvas = root->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = uiCamera;
  canvas->planeDistance = 100.0f;
  // The rows keep out of notches and rounded corners, as the screens' controls do.
  RectTransform* safeArea = ui.Stretched("SafeArea", root->GetTransform());
  safeArea->GetGameObject()->AddComponent<SafeAreaFitter>();
  BuildGoalRow(ui, safeArea, pictures);
  BuildClock(scene, ui, safeArea);
  BuildStarCounter(scene, ui, safeArea);
}

}  // namespace korvo::content
