#pragma once
// A headless player (offscreen OpenGL) for tests that look at drawn pixels or count draw calls.
#include <gtest/gtest.h>

#include "engine/player/player.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_module.h"
#include "engine/world/world.h"

namespace korvo::testing {

class PlayerUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerOptions options;
    options.headless = true;
    options.fixedDt = 1.0 / 60.0;
    options.window.width = 540;
    options.window.height = 960;
    player.Configure(options);
    if (!player.Start()) GTEST_SKIP() << "no OpenGL context: " << player.StartError();
    world.Module<Renderer>().SetKeepLastFrame(true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) player.Step();
  }
  const UiStats& Stats() { return world.Module<UiModule>().Stats(); }

  World world;
  Player& player = world.Module<Player>();
};

}  // namespace korvo::testing
