#pragma once
// The screens' world (level system, window templates with the toast) with
// half-second frames, so game time adds up exactly, and the advertisement
// stand-in's videos lasting one second.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/ad_manager.h"
#include "engine/world/time.h"
#include "game/core/events/events.h"
#include "game/publishing/framework_system.h"
#include "game/publishing/publishing_settings.h"
#include "tests/game/screens/screens_fixture.h"

namespace korvo::game::testing {

/// Hears every start-up loading percentage.
class LoadingBarRecorder : public Component {
 public:
  std::vector<int> percentages;
  void OnEnabled() override {
    EventManager::RegisterHandler<SetGameOpenLoadingPercentageEvent>(this, &LoadingBarRecorder::OnPercentage);
  }
  void OnDisabled() override {
    EventManager::UnregisterHandler<SetGameOpenLoadingPercentageEvent>(this,
                                                                       &LoadingBarRecorder::OnPercentage);
  }
  void OnPercentage(const SetGameOpenLoadingPercentageEvent& event) {
    percentages.push_back(event.Percentage);
  }
};

class PublishingTest : public ScreensTest {
 protected:
  static constexpr double kFrame = 0.5;  // seconds; a binary fraction, so sums stay exact

  PublishingTest() {
    game->world.SetFixedFrameTime(kFrame);
    Ads().StandIn().durationSeconds = 1.0;
    loadingBar = GameObject::Create("LoadingBar")->AddComponent<LoadingBarRecorder>();
    framework = Korvo::GetSystem<FrameworkSystem>();
    log.Clear();
  }

  AdManager& Ads() { return AdManager::Current(); }
  /// Runs frames until the game clock reads `seconds`.
  void RunUntil(double seconds) {
    while (Time::TimeSinceStart() + 1e-9 < seconds) game->world.Frame(kFrame);
  }
  /// The highest level number the system records at the next level load.
  void LoadLevelWithHighestNumber(int number) {
    system->SetLevelIndex(number);
    LevelLoadedEvent::Create(system->allLeves->Levels.front().get()).Send();
  }
  /// A created window registers before its first frame, so this runs one.
  bool ToastShows(std::string_view message) {
    game->world.Frame(kFrame);
    ToastMessageWindow* toast = Windows().Get<ToastMessageWindow>();
    return toast && toast->toastText && toast->toastText->GetText() == message;
  }
  void Interstitial() { ShowInterstitialAdEvent::Create().Send(); }
  bool InterstitialOnScreen() { return Ads().Overlay().kind == AdKind::Interstitial; }

  LoadingBarRecorder* loadingBar = nullptr;
  FrameworkSystem* framework = nullptr;
};

}  // namespace korvo::game::testing
