// The player and the renderer together: fatal render errors end the run with
// exit code 1 and the cause in the log; a resized window resizes the screen;
// platform events reach the application and the touch library.
#include "engine/player/player.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/world/game_object.h"
#include "tests/support/expected_log.h"

namespace korvo {
namespace {
using korvo::testing::ExpectedErrors;

/// Runs an action in its first frame.
class FirstFrame : public Component {
 public:
  // Must be set before the first frame runs: OnBeforeFirstFrame calls it unchecked, and calling an
  // empty std::function throws.
  std::function<void()> action;
  void OnBeforeFirstFrame() override { action(); }
};

// The resize test relies on the 64 by 64 window set here as its starting size.
PlayerOptions SmallHeadless() {
  PlayerOptions options;
  options.headless = true;
  options.frames = 5;
  options.fixedDt = 0.02;
  options.window.width = 64;
  options.window.height = 64;
  return options;
}

TEST(PlayerExit, FatalRenderErrorsExitWithOneAndTheirCause) {
  struct Case {
    const char* name;
    std::function<void()> action;
    const char* message;
  };
  // Two separate routes into a fatal error: creating a render texture without any pixels, and
  // handing the renderer source that is not GLSL. Each message is the piece of the log that
  // identifies its own cause.
  const Case cases[] = {
      {"zero-size render texture", [] { RenderTexture(0, 0).Create(); }, "RenderTexture 0x0 refused"},
      {"shader that does not compile",
       [] { Renderer::Current().CompileShader("custom", "#version 330 core\nvoid main() {}\n", "not glsl"); },
       "Shader 'custom'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the world and so destroyed after it, which keeps the log capture alive while
    // the world shuts down. Both are new for each case, so an error from the first cannot satisfy
    // the second.
    ExpectedErrors log;
    World world;
    Player& player = world.Module<Player>();
    player.Configure(SmallHeadless());
    // Startup has to succeed here, otherwise the exit code below would not be about an error
    // raised inside a frame.
    ASSERT_TRUE(player.Start()) << player.StartError();
    // The action is assigned between Start and Run, in time for the component's first frame.
    GameObject::Create("Trigger")->AddComponent<FirstFrame>()->action = c.action;
    EXPECT_EQ(player.Run(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, c.message));
    EXPECT_TRUE(log.Contains(LogType::Error, "Stopping:"));
  }
}

TEST(PlayerResize, ScreenAndCamerasFollowTheWindowSize) {
  World world;
  Player& player = world.Module<Player>();
  player.Configure(SmallHeadless());
  ASSERT_TRUE(player.Start()) << player.StartError();
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  // One frame at the original size gives a baseline, so the second check proves a change and not
  // just a starting value.
  player.Step();
  EXPECT_EQ(Screen::Size(), glm::ivec2(64, 64));
  player.GetWindow().SetSize({96, 48});
  player.Step();
  EXPECT_EQ(Screen::Size(), glm::ivec2(96, 48));
  // Compared with the drawable size and not with the 96 by 48 that was requested, since window
  // units and pixels can differ on high-density displays.
  EXPECT_EQ(camera->PixelRect(), glm::vec4(0, 0, glm::vec2(player.GetWindow().DrawableSize())));
  EXPECT_EQ(world.Module<Renderer>().Stats().camerasRendered, 1);
}

TEST(PlayerEvents, QuitAndFocusReachTheApplication) {
  using Type = PlatformEvent::Type;
  // The order matters, as all cases run on one world and each starts from the pause state the
  // previous one left. The resize comes last, when the application is running, and must leave it
  // running.
  const struct {
    Type type;
    bool paused;
  } cases[] = {{Type::FocusLost, true},
               {Type::FocusGained, false},
               {Type::EnteredBackground, true},
               {Type::EnteredForeground, false},
               {Type::WindowResized, false}};
  World world;
  Player& player = world.Module<Player>();
  for (const auto& c : cases) {
    PlatformEvent event;
    event.type = c.type;
    player.HandleEvent(event);
    EXPECT_EQ(world.App().IsPaused(), c.paused) << static_cast<int>(c.type);
  }
  // Losing focus or going to the background may pause the application but must not ask it to quit;
  // only the Quit event below does that.
  EXPECT_FALSE(world.App().QuitRequested());
  PlatformEvent quit;
  quit.type = Type::Quit;
  player.HandleEvent(quit);
  EXPECT_TRUE(world.App().QuitRequested());
}

TEST(PlayerEvents, PointersReachTheTouchLibraryMadeBeforeOrAfter) {
  for (const bool touchFirst : {true, false}) {
    World world;
    world.SetFixedFrameTime(0.02);
    // With touchFirst the touch library exists before the player; otherwise the request two lines
    // down makes it after the player. Events must arrive in both orders.
    if (touchFirst) world.Module<TouchInput>();
    Player& player = world.Module<Player>();
    TouchInput& touch = world.Module<TouchInput>();
    int downs = 0;
    touch.fingerDown.ConnectPermanently([&](const Finger&) { ++downs; });
    PlatformEvent down;
    down.type = PlatformEvent::Type::PointerDown;
    player.HandleEvent(down);
    world.Frame(0);
    // Exactly one: zero would mean the library was not connected to the player, two that it was
    // connected twice.
    EXPECT_EQ(downs, 1) << "touch library made first: " << touchFirst;
  }
}

}  // namespace
}  // namespace korvo
