#pragma once
// Windows for the framework's tests: each records its steps and animates for
// a set number of frames, on a world with a registry host (0.1 s frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/wait.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"
#include "game/ui/base_pop_up.h"
#include "game/ui/window_system.h"
#include "tests/game/core/test_systems.h"

namespace korvo::game::testing {

/// Counts its steps; its own animation lasts `frames` frames.
template <class Base>
class Recording : public Base {
 public:
  int frames = 1;
  int disappearFrames = -1;  // -1: the same as frames
  int preAppear = 0, appearComplete = 0, preDisappear = 0, disappearComplete = 0;

 protected:
  void OnPreAppear() override { ++preAppear; }
  void OnAppearingComplete() override {
    Base::OnAppearingComplete();
    ++appearComplete;
  }
  void OnPreDisappear() override { ++preDisappear; }
  void OnDisappearingComplete() override {
    Base::OnDisappearingComplete();
    ++disappearComplete;
  }
  Routine AppearProgress() override {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
  }
  Routine DisappearProgress() override {
    const int count = disappearFrames < 0 ? frames : disappearFrames;
    for (int i = 0; i < count; ++i) co_await NextFrame();
  }
};

class TestWindow : public Recording<BaseWindow> {};
class OtherWindow : public Recording<BaseWindow> {};
class TestPopUp : public Recording<BasePopUp> {};

class WindowTest : public SystemTest {
 protected:
  /// A window object (rect and canvas group) under parent, or at the top level.
  template <class T>
  T* MakeWindow(const std::string& name, Component* parent = nullptr, int frames = 1, bool active = true) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent->GetTransform(), false);
    object->AddComponent<CanvasGroup>();
    if (!active) object->SetActive(false);
    T* window = object->AddComponent<T>();
    window->frames = frames;
    return window;
  }

  /// The same on a template object, for WindowSystem and PopUpSystem to copy.
  template <class T>
  T* MakeTemplate(const std::string& name) {
    GameObject* object = GameObject::CreateTemplate(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasGroup>();
    return object->AddComponent<T>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
  WindowSystem& Windows() { return *Korvo::GetSystem<WindowSystem>(); }
};

}  // namespace korvo::game::testing
