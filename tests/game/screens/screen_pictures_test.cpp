// Headless pictures of the five screens, made from their templates and
// written as PNG files (paths in the test output) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "game/flow/game_state_system.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/expected_log.h"
#include "tests/support/headless_window.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::ExpectedErrors;

class ScreenPicturesTest : public ScreensTest {
 protected:
  static constexpr int kWidth = 270;  // a quarter of the 1080 x 1920 reference
  static constexpr int kHeight = 480;

  void SetUp() override {
    const std::string error = korvo::testing::OpenHeadlessWindow(window, game->world, kWidth, kHeight);
    ASSERT_TRUE(error.empty()) << error;
    // Built again now that a GL context exists: the drawn pictures (icons, rounded panels) are uploaded
    // when they are made.
    Windows().windowPrefabs = {BuildMainMenuTemplate(), BuildGamePlayTemplate(), BuildGameWonTemplate(),
                               BuildGameFailedTemplate(), BuildToastMessageTemplate()};
    GameObject* cameraObject = GameObject::Create("UI Camera");
    cameraObject->SetTag("UICamera");
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.55f, 0.62f, 0.72f, 1.0f};
    directory = std::filesystem::path(::testing::TempDir()) / "korvo_screens";
    std::filesystem::create_directories(directory);
  }

  /// Writes the screen as it is after one more frame; the pixels of that frame.
  Texture2D& Picture(const std::string& name) {
    const std::string path = (directory / (name + ".png")).string();
    game->world.Module<Renderer>().TakeScreenshot(path);
    Frames(1);
    game->world.Module<Renderer>().ReadScreen(screen);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::cout << "[ picture  ] " << path << "\n";
    return screen;
  }
  /// The pixel at reference-canvas coordinates (origin at the centre, y up).
  Color32 At(float x, float y) const {
    const float scale = static_cast<float>(kWidth) / 1080.0f;
    return screen.GetPixel32(static_cast<int>(kWidth / 2 + x * scale),
                             static_cast<int>(kHeight / 2 + y * scale));
  }
  static bool Greenish(Color32 c) { return c.g > 150 && c.r < 100 && c.b < 130; }

  Window window;
  Texture2D screen{0, 0};
  std::filesystem::path directory;
};

TEST_F(ScreenPicturesTest, EachScreenDrawsItsLayout) {
  korvo::testing::ExpectedAsserts noStates;  // the fixture lists no states: the machine refuses to move
  Shown<MainMenuWindow>();
  Frames(3);
  Picture("main_menu");
  EXPECT_TRUE(Greenish(At(0, -350))) << "the play button";
  Windows().Get<MainMenuWindow>()->GetGameObject()->SetActive(false);

  Shown<GamePlayWindow>();
  Frames(3);
  for (int i = 0; i < 4; ++i) Win();
  LevelLoadedEvent::Create(nullptr).Send();
  Picture("game_play");
  Windows().Get<GamePlayWindow>()->GetGameObject()->SetActive(false);

  Shown<GameWonWindow>();
  Frames(45);
  Picture("game_won");
  EXPECT_TRUE(Greenish(At(0, -380))) << "the next button, scaled in";
  Windows().Get<GameWonWindow>()->GetGameObject()->SetActive(false);

  GameStateSystem* states = Korvo::GetSystem<GameStateSystem>();
  log.Clear();  // a state machine without state assets says so; only its end data is used here
  states->GameEndData = GameEndData(GameEndType::Failed, std::string("OUT OF SPACE!"));
  Shown<GameFailedWindow>();
  Frames(30);
  Picture("game_failed_out_of_space");
  Windows().Get<GameFailedWindow>()->Disappear(std::nullopt, std::nullopt, false);
  Frames(3);
  states->GameEndData = GameEndData(GameEndType::Failed, std::string("OUT OF TIME!"));
  Windows().Get<GameFailedWindow>()->Appear(std::nullopt, std::nullopt);
  Frames(30);
  Picture("game_failed_out_of_time");
  Windows().Get<GameFailedWindow>()->GetGameObject()->SetActive(false);

  ToastMessageWindow* toast = Shown<ToastMessageWindow>();
  Frames(2);
  toast->ShowPanel("Ad is not ready!");
  Frames(8);
  Picture("toast_message");
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace korvo::game::testing
