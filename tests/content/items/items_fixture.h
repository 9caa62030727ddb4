#pragma once
// A world stepped one fixed physics step per frame, with nothing drawn.
#include <gtest/gtest.h>

#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo::testing {

class ItemsTest : public ::testing::Test {
 protected:
  ItemsTest() {
    world.SetFixedFrameTime(0.02);
    world.SetRenderingEnabled(false);
    world.Frame(0);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }
  Scene& ActiveScene() { return *world.Scenes().ActiveScene(); }

  World world;
};

}  // namespace korvo::testing
