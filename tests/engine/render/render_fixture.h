/*
 * Gives pixel tests a world with a small window, helpers that fill the scene, and a way to read
 * back what was drawn. SetUp makes the world and opens the window for it before a test adds
 * cameras and shapes. FrameAndRead then runs one frame and copies the screen into a texture the
 * fixture owns, so a later call overwrites the pixels seen through an earlier reference. ColorNear
 * compares such pixels with a small tolerance.
 */
#pragma once
// A small headless window and a world for tests that look at pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/headless_window.h"

namespace korvo::testing {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  // The same blue as the byte colour below. Cameras clear with this one and tests compare with the
  // other, so change both together.
  const Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
  const Color32 kBackground32{0, 0, 255, 255};

  void SetUp() override {
    world = std::make_unique<World>();
    const std::string error = OpenHeadlessWindow(window, *world, kWidth, kHeight);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
    // window.
    ASSERT_TRUE(error.empty()) << error;
  }
  // Ends the world while the window and the screen texture still exist.
  void TearDown() override { world.reset(); }

  Camera* AddCamera(glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform()->SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
    return camera;
  }

  GameObject* AddShape(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position) {
    // The name has to be read before the mesh pointer is moved into the filter below; afterwards
    // it would be null.
    GameObject* object = GameObject::Create(mesh->Name());
    object->GetTransform()->SetPosition(position);
    object->AddComponent<MeshFilter>(std::move(mesh));
    object->AddComponent<MeshRenderer>(std::move(material));
    return object;
  }

  // Without lighting the material's colour reaches the screen as given, so tests can compare it
  // directly.
  static std::shared_ptr<Material> Unlit(Color color) { return Material::Create(color, ShaderKind::Unlit); }

  /// One frame, then the screen's pixels.
  Texture2D& FrameAndRead() {
    world->Frame(1.0 / 60.0);
    world->Module<Renderer>().ReadScreen(screen);
    return screen;
  }

  Renderer& GetRenderer() { return world->Module<Renderer>(); }

  Window window;
  std::unique_ptr<World> world;
  Texture2D screen{0, 0};
};

// The tolerance applies to each channel, alpha included: against 255, a value of 252 passes and
// 251 fails.
inline ::testing::AssertionResult ColorNear(const Color32& actual, const Color32& expected,
                                            int tolerance = 3) {
  auto close = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
         << int(actual.a) << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
         << int(expected.b) << ", " << int(expected.a) << ")";
}

}  // namespace korvo::testing
