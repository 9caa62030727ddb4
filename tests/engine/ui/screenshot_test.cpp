// The UI test screen drawn headless: written as a PNG (KORVO_UI_SCREENSHOT
// names the file; ui_test_screen.png in the working directory otherwise),
// checked at a few pixels, and clicked through the touch library.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ui_test_screen/ui_test_screen.h"
#include "engine/input/touch_input.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"
#include "tests/engine/ui/player_fixture.h"

namespace korvo::testing {
namespace {

glm::vec2 CentreOf(const char* name) {
  GameObject* object = GameObject::Find(name);
  if (!object) return glm::vec2(-1.0f);
  glm::vec3 corners[4];
  static_cast<RectTransform*>(object->GetTransform())->GetWorldCorners(corners);
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

TEST_F(PlayerUiTest, TestScreenDrawsEveryControl) {
  content::RegisterUiTestScreen(world.Scenes());
  ASSERT_NE(world.Scenes().LoadScene(content::kUiTestScreenPath), nullptr);
  Frames(3);
  // Six textures (two sprites, plain colour, the checkerboard, two font atlases) in a few layers.
  EXPECT_LE(Stats().drawCalls, 12);
  RecordProperty("drawCalls", Stats().drawCalls);
  std::printf("test screen: %d draw calls, %d quads\n", Stats().drawCalls, Stats().quadsDrawn);

  const char* env = std::getenv("KORVO_UI_SCREENSHOT");
  const std::string path = env && *env ? env : "ui_test_screen.png";
  std::string error;
  ASSERT_TRUE(world.Module<Renderer>().SaveLastFrame(path, error)) << error;

  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Texture2D shot(1, 1);
  ASSERT_TRUE(shot.LoadImage(bytes));
  ASSERT_EQ(shot.Size(), glm::ivec2(540, 960));

  auto pixel = [&](glm::vec2 at) { return shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)); };
  const Color play = pixel(CentreOf("PlayButton") + glm::vec2(-70, 0));  // beside the label
  EXPECT_GT(play.g, play.r + 0.2f) << "PLAY is green";
  const Color settings = pixel(CentreOf("SettingsButton") + glm::vec2(-90, 0));
  EXPECT_GT(settings.b, settings.r + 0.3f) << "SETTINGS is blue";
  const Color locked = pixel(CentreOf("LockedButton") + glm::vec2(-90, 0));
  EXPECT_LT(locked.b, settings.b) << "the locked button is tinted darker";

  // The time bar is 35 % full: red near its start, the dark track near its end.
  glm::vec2 bar = CentreOf("TimeBar");
  EXPECT_GT(pixel(bar + glm::vec2(-150, 0)).r, 0.7f);
  EXPECT_LT(pixel(bar + glm::vec2(150, 0)).r, 0.2f);

  // Text drew something light inside the title.
  const glm::vec2 title = CentreOf("Header");
  int lit = 0;
  for (int x = -200; x <= 200; x += 2) lit += pixel(title + glm::vec2(x, 0)).r > 0.8f ? 1 : 0;
  EXPECT_GT(lit, 10);

  // A tap on PLAY through the touch library counts in the label.
  const glm::vec2 at = CentreOf("PlayButton");
  world.Module<TouchInput>().InjectDown(0, at);
  world.Module<TouchInput>().InjectUp(0, at);
  Frames(1);
  GameObject* counter = GameObject::Find("Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponentInChildren<Text>()->GetText(), "Clicks: 1");
}

}  // namespace
}  // namespace korvo::testing
