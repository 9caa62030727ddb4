/*
 * Lets a test step a World by hand: Frames(n) moves time on by n fixed steps, so each check
 * happens at a known time; Frames(2) is 0.2 s unless the test sets another step.
 */
#pragma once
// A world with 0.1 s frames and one object to animate.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/tween/tweens.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo::testing {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    world.SetFixedFrameTime(0.1);
    world.Frame(0);
    box = GameObject::Create("Box");
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0);
  }
  Transform* BoxTransform() const { return box->GetTransform(); }
  float X() const { return box->GetTransform()->LocalPosition().x; }

  World world;
  GameObject* box = nullptr;
};

}  // namespace korvo::testing
