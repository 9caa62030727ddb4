#include "content/ui/cursor_templates.h"

#include "content/ui/tutorial_pictures.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "game/ui/cursor/finger_cursor.h"

namespace korvo::game {
namespace {
constexpr int kSortingOrder = 1000;               // above every screen and pop-up
constexpr glm::vec2 kFingerSize{150.0f, 150.0f};  // canvas units
}  // namespace

FingerCursorController* BuildFingerCursorTemplate() {
  const UiBuilder ui;  // a template: outside every scene
  GameObject* root = ui.CanvasRoot("FingerCursorCanvas");
  root->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* group = root->GetComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  auto* controller = root->AddComponent<FingerCursorController>();

  RectTransform* cursorRect = ui.Stretched("FingerCursor", root->GetTransform());
  // The picture's place is its anchored position from the lower-left corner;
  // the pivot on the fingertip puts the tip on the pointer.
  Image* finger = ui.Panel("Finger", cursorRect, {0.0f, 0.0f}, kFingerSize, Color{1.0f});
  finger->SetSprite(Sprite::Create(MakeHandTexture(128), {}, HandFingertip()));
  finger->SetRaycastTarget(false);
  RectTransform* fingerRect = finger->GetRectTransform();
  fingerRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  fingerRect->SetPivot(HandFingertip());
  fingerRect->SetAnchoredPosition({0.0f, 0.0f});
  cursorRect->GetGameObject()->AddComponent<FingerCursor>();
  return controller;
}

}  // namespace korvo::game
