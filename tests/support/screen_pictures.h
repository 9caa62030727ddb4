#pragma once
// Pictures of UI for tests: a headless window of a reference-scaled size, a
// UI camera clearing to a background, and a way to write the screen as PNG and
// read its pixels at reference-canvas coordinates (1080 x 1920, origin at the
// centre, y up).
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <iostream>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "engine/world/game_object.h"
#include "tests/support/headless_window.h"

namespace korvo::testing {

class ScreenPictures {
 public:
  ScreenPictures(int width, int height) : width_(width), height_(height) {}

  /// Opens the window and puts a UI camera into the world; empty on success, else why.
  std::string Open(World& world, const std::string& folder, Color32 background) {
    std::string error = OpenHeadlessWindow(window_, world, width_, height_);
    if (!error.empty()) return error;
    GameObject* cameraObject = GameObject::Create("UI Camera");
    cameraObject->SetTag("UICamera");
    cameraObject->AddComponent<Camera>()->backgroundColor = ToColor(background);
    directory_ = std::filesystem::path(::testing::TempDir()) / folder;
    std::filesystem::create_directories(directory_);
    return {};
  }

  /// Writes the screen as it is after `frame` (one more frame) and keeps its pixels.
  template <class Frame>
  void Picture(World& world, const std::string& name, Frame frame) {
    const std::string path = (directory_ / (name + ".png")).string();
    world.Module<Renderer>().TakeScreenshot(path);
    frame();
    world.Module<Renderer>().ReadScreen(screen_);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::cout << "[ picture  ] " << path << "\n";
  }

  /// The pixel at reference-canvas coordinates.
  Color32 At(glm::vec2 point) const {
    const float scale = static_cast<float>(width_) / 1080.0f;
    return screen_.GetPixel32(static_cast<int>(static_cast<float>(width_) / 2 + point.x * scale),
                              static_cast<int>(static_cast<float>(height_) / 2 + point.y * scale));
  }
  const Texture2D& Screen() const { return screen_; }

 private:
  int width_, height_;
  Window window_;
  Texture2D screen_{0, 0};
  std::filesystem::path directory_;
};

}  // namespace korvo::testing
