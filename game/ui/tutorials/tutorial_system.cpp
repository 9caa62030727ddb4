#include "game/ui/tutorials/tutorial_system.h"

#include "engine/pool/object_pool.h"
#include "game/ui/static_main_canvas.h"
#include "game/ui/window_system.h"

namespace korvo::game {

void TutorialSystem::Initialize() {
  // The main canvas usually loads with a later scene: only take it if it is
  // there already (creating one here would log a missing template at every
  // start); a spawn looks again.
  SafeArea(false);
  if (WindowSystem* windows = Korvo::GetSystem<WindowSystem>())
    for (IWindow* window : windows->Windows())
      if (dynamic_cast<IHandTutorial*>(window)) _handTutorials.Add(window);
  BaseSystem::Initialize();
}

::korvo::RectTransform* TutorialSystem::SafeArea(bool mayCreate) {
  if (!_safeAreaRectTransform) {
    WindowSystem* windows = Korvo::GetSystem<WindowSystem>();
    StaticMainCanvas* mainCanvas = nullptr;
    if (windows)
      mainCanvas =
          mayCreate ? windows->ForceGet<StaticMainCanvas>(nullptr) : windows->Get<StaticMainCanvas>();
    if (mainCanvas) _safeAreaRectTransform = mainCanvas->SafeAreaRectTransform();
  }
  return _safeAreaRectTransform.Get();
}

BaseHandTutorial* TutorialSystem::Spawn(const BaseHandTutorial& prefab) {
  ::korvo::RectTransform* safeArea = SafeArea(true);
  if (!safeArea) {
    // Outside the main canvas a tutorial would draw nowhere.
    Log::Error("TutorialSystem cannot show a tutorial: no main canvas with a safe area was found");
    return nullptr;
  }
  BaseHandTutorial* tutorial = ObjectPool::Current().Spawn(&prefab, safeArea, false);
  if (!tutorial) return nullptr;
  tutorial->ForceInitialize();
  tutorial->GetTransform()->SetAsLastSibling();
  _handTutorials.Add(tutorial);
  return tutorial;
}

}  // namespace korvo::game
