// Particle effects under canvases, drawn headless and read back: they show in
// the canvas's pass in hierarchy order, in canvas units, and the cameras leave
// them alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/render/window.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/headless_window.h"

namespace korvo::testing {
namespace {

// A tenth of the reference resolution: a canvas unit is a tenth of a pixel.
constexpr int kWidth = 108;
constexpr int kHeight = 192;
const glm::vec2 kCentre{kWidth / 2, kHeight / 2};
constexpr float kPixelsPerUnit = 0.1f;
const Color kDark{0.1f, 0.1f, 0.2f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class UiParticlesPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<World>();
    world->SetFixedFrameTime(1.0 / 60.0);
    const std::string error = OpenHeadlessWindow(window, *world, kWidth, kHeight);
    ASSERT_TRUE(error.empty()) << error;
    Screen::Metrics().windowSize = window.DrawableSize();
  }
  void TearDown() override { world.reset(); }

  static RectTransform* MakeRect(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  /// An overlay scaled from the 1080 x 1920 reference, with a dark backdrop over the whole screen.
  Canvas* MakeOverlay() {
    GameObject* object = GameObject::Create("Canvas");
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    AddImage(canvas->GetTransform(), {0, 0}, {1080, 1920}, kDark);
    return canvas;
  }

  static Image* AddImage(Transform* parent, glm::vec2 position, glm::vec2 size, Color color) {
    Image* image = MakeRect("Image", parent, position, size)->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }

  /// One still dot that lives long, `size` canvas units across; plays when its object comes up.
  static ParticleEffect* AddDot(Transform* parent, glm::vec2 position, float size, Color color = kRed) {
    GameObject* object = MakeRect("Dot", parent, position, {10, 10})->GetGameObject();
    object->SetActive(false);
    auto* effect = object->AddComponent<ParticleEffect>();
    effect->settings.count = 1;
    effect->settings.speed = {0.0f, 0.0f};
    effect->settings.gravity = glm::vec3(0.0f);
    effect->settings.lifetime = {100.0f, 100.0f};
    effect->settings.startSize = effect->settings.endSize = size;
    effect->settings.startColor = effect->settings.endColor = color;
    object->SetActive(true);
    return effect;
  }

  /// The screen pixel under a canvas position (relative to the centre, canvas units).
  static glm::ivec2 Pixel(glm::vec2 canvas) { return glm::ivec2(kCentre + canvas * kPixelsPerUnit); }

  Texture2D& FrameAndRead() {
    world->Frame(1.0 / 60.0);
    world->Module<Renderer>().ReadScreen(screen);
    return screen;
  }
  Color At(glm::ivec2 pixel) const { return screen.GetPixel(pixel.x, pixel.y); }

  Window window;
  std::unique_ptr<World> world;
  Texture2D screen{0, 0};
};

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 0.03f) {
  const Color d = glm::abs(actual - expected);
  if (d.r <= tolerance && d.g <= tolerance && d.b <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << expected.r
         << ", " << expected.g << ", " << expected.b << ")";
}

/// Pixels of a texture that are clearly red.
int RedPixels(const Texture2D& texture) {
  int count = 0;
  for (const Color32& c : texture.GetPixels32()) count += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;
  return count;
}

TEST_F(UiParticlesPixels, OverlayBurstShowsOverItsBackdropInCanvasUnitsAndNoCameraDrawsIt) {
  // A camera into a texture that sees every place the dot could be drawn as world geometry.
  GameObject* eye = GameObject::Create("Camera");
  eye->GetTransform()->SetPosition({0, 0, -100});
  Camera* camera = eye->AddComponent<Camera>();
  camera->projection = CameraProjection::Orthographic;
  camera->orthographicSize = 1000.0f;
  camera->backgroundColor = {0, 0, 1, 1};
  camera->targetTexture = std::make_shared<RenderTexture>(kWidth, kHeight);
  Texture2D seen(kWidth, kHeight);
  auto readCamera = [&] {
    ScopedActiveRenderTexture scope(camera->targetTexture.get());
    seen.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
    return RedPixels(seen);
  };

  Canvas* canvas = MakeOverlay();
  ParticleEffect* dot = AddDot(canvas->GetTransform(), {300, 400}, 200.0f);  // 20 pixels across
  FrameAndRead();
  FrameAndRead();
  const glm::ivec2 at = Pixel({300, 400});
  EXPECT_TRUE(Near(At(at), kRed)) << "the dot over the backdrop";
  EXPECT_TRUE(Near(At(at + glm::ivec2(4, 0)), kRed)) << "solid inside its radius of 10 pixels";
  EXPECT_TRUE(Near(At(at + glm::ivec2(14, 0)), kDark)) << "the backdrop beyond it";
  EXPECT_TRUE(Near(At(at - glm::ivec2(0, 14)), kDark));
  EXPECT_EQ(readCamera(), 0) << "the camera pass does not draw the canvas's burst";

  // Out of the canvas the same burst is world geometry: the camera draws it, the UI does not.
  dot->GetTransform()->SetParent(nullptr, true);
  FrameAndRead();
  EXPECT_FALSE(dot->Hosted());
  EXPECT_GT(readCamera(), 10);
  EXPECT_TRUE(Near(At(at), kDark));
}

TEST_F(UiParticlesPixels, LaterGraphicsCoverTheBurstAndGroupAlphaFadesIt) {
  Canvas* canvas = MakeOverlay();
  RectTransform* group = MakeRect("Group", canvas->GetTransform(), {0, 0}, {1080, 1920});
  CanvasGroup* fade = group->GetGameObject()->AddComponent<CanvasGroup>();
  AddDot(group, {0, 0}, 400.0f);                  // 40 pixels across, on the centre
  AddImage(group, {150, 0}, {300, 600}, kGreen);  // after it: over its right half
  FrameAndRead();
  const glm::ivec2 left = Pixel({-100, 0}), right = Pixel({100, 0});
  EXPECT_TRUE(Near(At(left), kRed));
  EXPECT_TRUE(Near(At(right), kGreen)) << "a graphic after the effect draws over it";

  fade->SetAlpha(0.5f);
  FrameAndRead();
  EXPECT_TRUE(Near(At(left), glm::mix(kDark, kRed, 0.5f), 0.04f));
  fade->SetAlpha(0.0f);
  FrameAndRead();
  EXPECT_TRUE(Near(At(left), kDark));
}

TEST_F(UiParticlesPixels, CameraCanvasDrawsItsBurstWhereItsCameraLooks) {
  GameObject* eye = GameObject::Create("UI Camera");
  eye->GetTransform()->SetPosition({0, 0, -10});
  Camera* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = kDark;
  GameObject* object = GameObject::Create("Canvas");
  object->AddComponent<RectTransform>();
  auto* canvas = object->AddComponent<Canvas>();  // no scaler: canvas units are pixels
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 5.0f;
  ParticleEffect* dot = AddDot(canvas->GetTransform(), {20, -30}, 12.0f);
  FrameAndRead();
  FrameAndRead();
  EXPECT_TRUE(dot->Hosted());
  EXPECT_TRUE(Near(At(glm::ivec2(kCentre) + glm::ivec2(20, -30)), kRed));
  EXPECT_TRUE(Near(At(glm::ivec2(kCentre) + glm::ivec2(-20, -30)), kDark));
}

TEST_F(UiParticlesPixels, SteadyFramesWithALiveBurstAllocateNothing) {
  Canvas* canvas = MakeOverlay();
  ParticleEffect* burst = AddDot(canvas->GetTransform(), {0, 0}, 40.0f);
  burst->settings.count = 200;
  burst->settings.speed = {100.0f, 300.0f};
  burst->Play();
  for (int i = 0; i < 4; ++i) FrameAndRead();  // the driver settles in over the first frames
  AllocationScope allocations;
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(allocations.Allocations(), 0u);
  EXPECT_EQ(burst->AliveCount(), 200);
  EXPECT_EQ(world->Module<UiModule>().Stats().quadsDrawn, 201) << "the backdrop and every particle";
}

}  // namespace
}  // namespace korvo::testing
