#pragma once
// The main canvas with its safe area, and TutorialSystem holding the five
// tutorial templates (0.1 s frames).
#include <gtest/gtest.h>

#include "content/ui/tutorial_templates.h"
#include "engine/pool/object_pool.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "game/core/events/game_flow_events.h"
#include "game/core/events/input_events.h"
#include "game/ui/i_window_extentions.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/tutorials/tutorial_system.h"
#include "game/ui/window_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

class TutorialTest : public SystemTest {
 protected:
  TutorialTest() {
    MakeMainCanvas();
    Frames(1);  // the canvas registers with WindowSystem

    tutorials = Korvo::GetSystem<TutorialSystem>();
    tutorials->handTutorialPrefabs = BuildTutorialTemplates();
    log.Clear();
  }

  /// The main canvas (scaled from 1080 x 1920) with a safe-area child.
  void MakeMainCanvas() {
    GameObject* canvasObject = GameObject::Create("MainCanvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasGroup>();
    mainCanvas = canvasObject->AddComponent<StaticMainCanvas>();
    GameObject* safe = GameObject::Create("SafeArea");
    safeArea = safe->AddComponent<RectTransform>();
    safeArea->SetParent(canvasObject->GetTransform(), false);
    safe->AddComponent<SafeAreaFitter>();
    canvasObject->SetActive(true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
  /// Frames until `done` holds, at most `limit`; the number run.
  template <class F>
  int FramesUntil(F done, int limit = 100) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  /// The way callers show a tutorial: ForceGet, then Show.
  template <class T>
  T* Show() {
    T* tutorial = tutorials->ForceGet<T>();
    IWindowExtentions::Show(tutorial);
    return tutorial;
  }
  /// Shown and run until visible and faded in.
  template <class T>
  T* ShowFully() {
    T* tutorial = Show<T>();
    if (!tutorial) return nullptr;
    FramesUntil([tutorial] { return tutorial->IsVisible() && tutorial->CanvasGroup()->Alpha() == 1.0f; });
    return tutorial;
  }
  /// A finger down on the scene, as touch input passes it on.
  static void TouchScene() { PointerDownEvent::Create(nullptr).Send(); }

  /// The template of T the system spawns from.
  template <class T>
  const GameObject* TemplateOf() const {
    return FindPrefab<T>(tutorials->handTutorialPrefabs)->GetGameObject();
  }
  template <class T>
  int Pooled() const {
    return ObjectPool::Current().DespawnedCount(TemplateOf<T>());
  }
  static size_t TouchListeners() { return EventManager::Find()->HandlerCount<PointerDownEvent>(); }

  StaticMainCanvas* mainCanvas = nullptr;
  RectTransform* safeArea = nullptr;
  TutorialSystem* tutorials = nullptr;
};

}  // namespace korvo::game::testing
