// Shaders, textures, the 2D quad layer and screenshots on a headless context.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

using RenderResources = RenderFixture;

// Drives the renderer through the shared fixture and judges it by what comes out: error strings,
// pixels read back from a frame, image files on disk and the counters in Stats(). Tests that need
// a picture add a camera first, run a frame and only then look, because drawing, mesh errors and
// the screenshot file come about while the frame runs. Requests such as TakeScreenshot or
// SetKeepLastFrame therefore have to come before that frame.
TEST_F(RenderResources, ShaderCompileFailureNamesTheShaderStageAndLine) {
  std::string error;
  const char* broken = "#version 330 core\nout vec4 c;\nvoid main() { c = undefinedThing; }\n";
  EXPECT_EQ(Shader::Create("broken", shader_sources::kQuadVertex, broken, error), nullptr);
  EXPECT_NE(error.find("Shader 'broken'"), std::string::npos) << error;
  EXPECT_NE(error.find("fragment stage failed to compile"), std::string::npos) << error;
  EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;

  // Create reports through the same string each time, so it is emptied to keep the first message
  // from satisfying the next check. The next source has no main(), and only the shader's name is
  // checked, not the stage that rejects it.
  error.clear();
  EXPECT_EQ(
      Shader::Create("nolink", shader_sources::kQuadVertex, "#version 330 core\nvoid helper() {}\n", error),
      nullptr);
  EXPECT_NE(error.find("Shader 'nolink'"), std::string::npos) << error;

  error.clear();
  EXPECT_NE(Shader::Create("quad", shader_sources::kQuadVertex, shader_sources::kQuadFragment, error),
            nullptr)
      << error;
}

TEST_F(RenderResources, QuadsDrawOverTheCamerasInScreenPixelsWithClipping) {
  AddCamera();
  struct Overlay : public WorldModule {
    explicit Overlay(World& w) : WorldModule(w) { w.Subscribe(FramePhase::Render, this); }
    ~Overlay() override { GetWorld().Unsubscribe(this); }
    void OnPhase(FramePhase) override {
      QuadRenderer& quads = GetWorld().Module<Renderer>().Quads();
      quads.Begin(Screen::Size());
      quads.DrawRect({0, 0, 10, 10}, {1, 0, 0, 1});
      // The clip covers x from 20 up to 25, while the green rectangle spans x 10 to 40 and y 20 to
      // 30. So (22, 25) turns green and (12, 25) keeps the background.
      quads.SetClipRect(glm::ivec4(20, 0, 5, 48));
      quads.DrawRect({10, 20, 30, 10}, {0, 1, 0, 1});
      quads.SetClipRect(std::nullopt);
      quads.DrawRect({50, 38, 10, 10}, {1, 1, 1, 0.5f});
      quads.End();
    }
  };
  // The renderer is requested before the overlay subscribes to the Render phase, since the quads
  // are expected on top of the camera's picture.
  world->Module<Renderer>();
  world->Module<Overlay>();
  Texture2D& pixels = FrameAndRead();
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(2, 2), {255, 0, 0, 255}));           // bottom-left origin
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(22, 25), {0, 255, 0, 255}));         // inside the clip
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(12, 25), kBackground32));            // clipped away
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(55, 43), {128, 128, 255, 255}, 4));  // half white over blue
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 3);  // clip changes split the batch; no meshes
}

TEST_F(RenderResources, ScreenshotIsWrittenAtTheEndOfTheFrame) {
  AddCamera();
  AddShape(meshes::Box(), Unlit({1, 0, 0, 1}), {0, 0, 3});
  const std::string path = ::testing::TempDir() + "korvo_screenshot_test.png";
  // A file left by an earlier run could otherwise pass for this frame's screenshot.
  std::remove(path.c_str());
  GetRenderer().TakeScreenshot(path);
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(GetRenderer().ScreenshotsWritten(), 1);
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The size starts at zero, so the dimensions checked below can only come from the decoded file.
  Texture2D picture(0, 0);
  ASSERT_TRUE(picture.LoadImage(bytes));
  EXPECT_EQ(picture.Size(), glm::ivec2(kWidth, kHeight));
  EXPECT_TRUE(ColorNear(picture.GetPixel32(kWidth / 2, kHeight / 2), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(picture.GetPixel32(1, 1), kBackground32));
  std::remove(path.c_str());
}

TEST_F(RenderResources, LastFrameIsKeptForTheExitScreenshot) {
  std::string error;
  EXPECT_FALSE(GetRenderer().SaveLastFrame(::testing::TempDir() + "none.png", error));
  EXPECT_NE(error.find("no frame"), std::string::npos);
  AddCamera();
  // Has to be on before the frame runs, as SaveLastFrame needs a kept picture to write.
  GetRenderer().SetKeepLastFrame(true);
  world->Frame(1.0 / 60.0);
  const std::string path = ::testing::TempDir() + "korvo_last_frame_test.png";
  EXPECT_TRUE(GetRenderer().SaveLastFrame(path, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
  std::remove(path.c_str());
  // A frame is held by now, so this failure comes from the path, and the message must name it.
  EXPECT_FALSE(GetRenderer().SaveLastFrame("/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

TEST_F(RenderResources, MalformedMeshesAreSkippedWithOneErrorEach) {
  ExpectedErrors log;
  AddCamera();
  auto broken = std::make_shared<Mesh>("Broken");
  broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Index 7 points past the three vertices, whose valid indices are 0 to 2.
  broken->indices = {0, 1, 7};
  broken->MarkChanged();
  AddShape(broken, Unlit({1, 0, 0, 1}), {0, 0, 3});
  AddShape(std::make_shared<Mesh>("Empty"), Unlit({1, 0, 0, 1}), {0, 0, 3});
  world->Frame(1.0 / 60.0);
  // Nothing changed since the first frame, so two bad meshes over two frames must give two errors,
  // not four.
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains(LogType::Error, "Mesh 'Broken' cannot be drawn"));
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 0);
  // Mended, it draws.
  broken->indices = {0, 1, 2};
  // Announces the edited indices; the one draw call expected afterwards is this triangle, as the
  // empty mesh still has nothing to draw.
  broken->MarkChanged();
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 1);
}

TEST_F(RenderResources, TextureApplyCreatesOnceAndRecreatesOnlyOnResize) {
  Texture2D texture(4, 4);
  texture.Fill({1, 0, 0, 1});
  world->Frame(0.0);  // starts a frame: counters reset
  texture.Apply();
  texture.SetPixel(1, 1, {0, 1, 0, 1});
  texture.Apply();
  EXPECT_EQ(GetRenderer().Stats().gpuResourcesCreated, 1);
  // Both 4x4 and 8x2 hold 16 pixels, so it is the changed dimensions, not the amount of data, that
  // call for a new GPU resource.
  texture.Reinitialize(8, 2);
  texture.Apply();
  EXPECT_EQ(GetRenderer().Stats().gpuResourcesCreated, 2);
}

}  // namespace
}  // namespace korvo::testing
