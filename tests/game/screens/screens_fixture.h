#pragma once
// The five screen templates in WindowSystem, a level system with a recording
// controller, and a counter of the on-canvas announcements (0.1 s frames).
#include <gtest/gtest.h>

#include "content/ui/screen_templates.h"
#include "engine/ui/button.h"
#include "engine/world/game_object.h"
#include "game/core/events/events.h"
#include "game/ui/window_system.h"
#include "tests/game/flow/level_fixture.h"

namespace korvo::game::testing {

class CanvasAnnouncements : public Component {
 public:
  int won = 0, failed = 0;
  void OnEnabled() override {
    EventManager::RegisterHandler<GameWonEventOnCanvas>(this, &CanvasAnnouncements::OnWon);
    EventManager::RegisterHandler<GameFailedEventOnCanvas>(this, &CanvasAnnouncements::OnFailed);
  }
  void OnDisabled() override {
    EventManager::UnregisterHandler<GameWonEventOnCanvas>(this, &CanvasAnnouncements::OnWon);
    EventManager::UnregisterHandler<GameFailedEventOnCanvas>(this, &CanvasAnnouncements::OnFailed);
  }
  void OnWon(const GameWonEventOnCanvas&) { ++won; }
  void OnFailed(const GameFailedEventOnCanvas&) { ++failed; }
};

class ScreensTest : public LevelSystemTest {
 protected:
  ScreensTest() {
    system->allLeves = MakeLevels(12);
    Windows().windowPrefabs = {BuildMainMenuTemplate(), BuildGamePlayTemplate(), BuildGameWonTemplate(),
                               BuildGameFailedTemplate(), BuildToastMessageTemplate()};
    announcements = GameObject::Create("Announcements")->AddComponent<CanvasAnnouncements>();
    log.Clear();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
  /// Frames until `done` holds (at most `limit`); the number of frames run.
  template <class F>
  int FramesUntil(F done, int limit = 200) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  WindowSystem& Windows() { return *Korvo::GetSystem<WindowSystem>(); }
  /// The live copy of T, created from its template and appearing.
  template <class T>
  T* Shown() {
    T* window = Windows().ForceGet<T>();
    EXPECT_NE(window, nullptr);
    if (window) window->Appear(std::nullopt, std::nullopt);
    return window;
  }
  size_t Loads() const { return controller->loads.size(); }

  CanvasAnnouncements* announcements = nullptr;
};

}  // namespace korvo::game::testing
