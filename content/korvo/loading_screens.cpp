/*
 * Builds the two full-screen loading covers in code. CoverRoot gives both the same opaque canvas,
 * backdrop and title, and differs only in name and sorting order. Each builder then adds its own
 * label or bar and returns the game component it put on the root.
 */
#include "content/korvo/loading_screens.h"

#include "content/ui/palette.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/flow/game_open_loading.h"
#include "game/flow/loading_window.h"

namespace korvo::content {
namespace {
constexpr Color kTrack{0.08f, 0.10f, 0.20f, 1.0f};

GameObject* CoverRoot(const UiBuilder& ui, const char* name, int sortingOrder) {
  GameObject* root = ui.CanvasRoot(name);
  // The result is used unchecked, so CanvasRoot has to put the Canvas on the root object itself.
  Canvas* canvas = root->GetComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->coversScreen = true;  // the opaque backdrop below hides everything
  ui.Backdrop(root->GetTransform(), palette::kMenuBackground);
  ui.Label("Title", root->GetTransform(), {0, 420}, {1000, 220}, "KORVO", 200, palette::kGold);
  return root;
}
}  // namespace

game::LoadingWindow* BuildLoadingWindow(const UiBuilder& ui) {
  GameObject* root = CoverRoot(ui, "LoadingWindow", kLoadingWindowSortingOrder);
  ui.Label("Loading", root->GetTransform(), {0, -200}, {1000, 100}, "LOADING...", 64);
  return root->AddComponent<game::LoadingWindow>();
}

game::GameOpenLoading* BuildGameOpenLoading(const UiBuilder& ui) {
  GameObject* root = CoverRoot(ui, "GameOpenLoading", kGameOpenLoadingSortingOrder);
  Image* track = ui.Panel("LoadingBar", root->GetTransform(), {0, -300}, {760, 56}, kTrack);
  RectTransform* fillArea = ui.Stretched("Fill Area", track->GetTransform());
  Image* fill = ui.Panel("Fill", fillArea, {0, 0}, {0, 0}, palette::kGreen);
  fill->SetRaycastTarget(false);
  // With the pivot on the left edge, a widening fill grows to the right instead of out from its
  // middle.
  fill->GetRectTransform()->SetPivot({0, 0.5f});
  auto* slider = track->GetGameObject()->AddComponent<Slider>();
  slider->targetGraphic = track;
  slider->fillRect = fill->GetRectTransform();
  slider->SetInteractable(false);  // progress, not a control
  auto* loading = root->AddComponent<game::GameOpenLoading>();
  // The component is handed its slider and text here, so a change to the bar's layout needs no
  // change in GameOpenLoading.
  loading->slider = slider;
  loading->percentageText = ui.Label("Percentage", root->GetTransform(), {0, -390}, {400, 90}, "0%", 56);
  return loading;
}

}  // namespace korvo::content
