#pragma once
// A world per test with a portrait screen, and helpers that build UI trees.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"

namespace korvo::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() { SetScreen({1080, 1920}); }

  void SetScreen(glm::ivec2 size) {
    Screen::Metrics().drawableSize = size;
    Screen::Metrics().windowSize = size;
  }

  /// A root canvas; with a scaler for the portrait reference when scaled.
  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, bool scaled = false) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    if (scaled) object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  /// A UI object under parent, centred with the given size (canvas units).
  RectTransform* MakeRect(const std::string& name, Component* parent, glm::vec2 size = {100, 100},
                          glm::vec2 position = {0, 0}) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent->GetTransform(), false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  Image* MakeImage(const std::string& name, Component* parent, glm::vec2 size = {100, 100},
                   glm::vec2 position = {0, 0}) {
    return MakeRect(name, parent, size, position)->GetGameObject()->AddComponent<Image>();
  }

  UiModule& Ui() { return world.Module<UiModule>(); }
  EventSystem& Events() { return world.Module<EventSystem>(); }

  /// Where a rect's centre is on screen (overlay canvases).
  static glm::vec2 ScreenCentre(const RectTransform* rect) {
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  }

  World world;
};

}  // namespace korvo::testing
