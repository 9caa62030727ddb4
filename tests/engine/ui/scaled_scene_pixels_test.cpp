// A quality level that draws the 3D pass at half resolution stretches only
// the cameras' picture: the 2D layer over it still draws at full resolution,
// so an image's edge stays one clean step while a 3D edge gets soft.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/headless_window.h"

namespace korvo::testing {
namespace {

constexpr int kScaledWidth = 108;
constexpr int kScaledHeight = 192;
const Color kScaledSky{0.0f, 0.0f, 1.0f, 1.0f};
const Color kScaledBoxRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kScaledPanelGreen{0.0f, 1.0f, 0.0f, 1.0f};

class ScaledScenePixels : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<World>();
    world->SetFixedFrameTime(1.0 / 60.0);
    const std::string error = OpenHeadlessWindow(window, *world, kScaledWidth, kScaledHeight);
    ASSERT_TRUE(error.empty()) << error;
    Screen::Metrics().windowSize = window.DrawableSize();

    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = kScaledSky;
    // A box over the upper half's left side: its right edge crosses the rows looked at below.
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->SetPosition({-1.3f, 1.5f, 0.0f});
    box->AddComponent<MeshFilter>(meshes::Box({2.0f, 2.0f, 0.1f}));
    box->AddComponent<MeshRenderer>(Material::Create(kScaledBoxRed, ShaderKind::Unlit));
    boxEdgeRow = static_cast<int>(camera->WorldToScreenPoint({-1.3f, 1.5f, 0.0f}).y);
    boxEdgeColumn = static_cast<int>(camera->WorldToScreenPoint({-0.3f, 1.5f, 0.0f}).x);

    // A panel in the lower half, 34 px wide from the centre's left: edges at odd pixels 37 and 71.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>();  // 1080 x 1920 reference: a canvas unit is 0.1 px
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel");
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetParent(canvas->GetTransform(), false);
    rect->SetSizeDelta({340.0f, 200.0f});
    rect->SetAnchoredPosition({0.0f, -500.0f});
    panel->AddComponent<Image>()->SetColor(kScaledPanelGreen);
  }
  void TearDown() override { world.reset(); }

  /// Pixels along the row between the columns that are neither colour (within a small tolerance).
  static int BlendedPixels(const Texture2D& pixels, int row, int from, int to, Color32 a, Color32 b) {
    auto near = [](Color32 p, Color32 q) {
      return std::abs(p.r - q.r) <= 8 && std::abs(p.g - q.g) <= 8 && std::abs(p.b - q.b) <= 8;
    };
    int blended = 0;
    for (int x = from; x <= to; ++x) {
      const Color32 p = pixels.GetPixel32(x, row);
      if (!near(p, a) && !near(p, b)) ++blended;
    }
    return blended;
  }

  Window window;
  std::unique_ptr<World> world;
  int boxEdgeRow = 0, boxEdgeColumn = 0;
};

TEST_F(ScaledScenePixels, HalfScaleSoftensTheSceneButNotTheImagesOverIt) {
  const struct {
    float scale;
    bool sceneSoft;
  } table[] = {{1.0f, false}, {0.5f, true}};
  const Color32 sky{0, 0, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  const int panelRow = kScaledHeight / 2 - 50;  // 500 canvas units below the centre
  for (const auto& row : table) {
    QualityLevel level;
    level.name = "Test";
    level.renderScale = row.scale;
    world->Module<QualitySettings>().SetLevels({level});
    Texture2D pixels(0, 0);
    world->Frame(1.0 / 60.0);
    world->Module<Renderer>().ReadScreen(pixels);
    ASSERT_GT(boxEdgeColumn, 6);
    const int sceneBlend = BlendedPixels(pixels, boxEdgeRow, boxEdgeColumn - 6, boxEdgeColumn + 6, sky, red);
    EXPECT_EQ(sceneBlend > 0, row.sceneSoft) << "scale " << row.scale << ": " << sceneBlend;
    EXPECT_EQ(BlendedPixels(pixels, panelRow, 30, 45, sky, green), 0) << "scale " << row.scale;
    EXPECT_EQ(BlendedPixels(pixels, panelRow, 64, 78, sky, green), 0) << "scale " << row.scale;
    // The panel's edges land on the same pixels at any scale.
    EXPECT_EQ(pixels.GetPixel32(36, panelRow).g, 0) << "scale " << row.scale;
    EXPECT_EQ(pixels.GetPixel32(37, panelRow).g, 255) << "scale " << row.scale;
    EXPECT_EQ(pixels.GetPixel32(70, panelRow).g, 255) << "scale " << row.scale;
    EXPECT_EQ(pixels.GetPixel32(71, panelRow).g, 0) << "scale " << row.scale;
  }
}

}  // namespace
}  // namespace korvo::testing
