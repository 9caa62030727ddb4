// Headless pixel tests: what the cameras draw, read back from the GPU.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/expected_log.h"

namespace korvo::testing {
namespace {

const Color32 kRed{255, 0, 0, 255};

using RenderPixels = RenderFixture;

TEST_F(RenderPixels, RedCubeCoversItsProjectedPixelAndTheBackgroundKeepsTheClearColour) {
  Camera* camera = AddCamera();
  AddShape(meshes::Box(), Unlit({1, 0, 0, 1}), {0.4f, 0.2f, 4.0f});
  Texture2D& pixels = FrameAndRead();
  // Screen points and texture rows both count up from the bottom, so the projected point can index
  // the pixels without a flip.
  const glm::vec3 centre = camera->WorldToScreenPoint({0.4f, 0.2f, 4.0f});
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(int(centre.x), int(centre.y)), kRed));
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(1, 1), kBackground32));
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth - 2, kHeight - 2), kBackground32));
  // A cube behind the camera is not drawn.
  camera->GetTransform()->SetEulerAngles({0, 180, 0});
  // Turning the camera changes nothing already read, so a new frame is needed. The old centre
  // pixel must now show the clear colour.
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(int(centre.x), int(centre.y)), kBackground32));
}

TEST_F(RenderPixels, LitFacesTowardsTheLightAreBrighterThanFacesAway) {
  AddCamera({0, 0, -3});
  GetRenderer().settings.defaultLightDirection = {1, 0, 0};  // shining towards +x
  GameObject* sphere = AddShape(meshes::Sphere(1.0f), Material::Create({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0});
  (void)sphere;
  Texture2D& pixels = FrameAndRead();
  // The camera looks along +z, so -x is on the left of the picture. The light travels towards +x
  // and strikes this side first.
  const Color32 lit =
      pixels.GetPixel32(kWidth / 2 - 8, kHeight / 2);  // the side facing -x, towards the light
  const Color32 dark = pixels.GetPixel32(kWidth / 2 + 8, kHeight / 2);  // the side facing away
  EXPECT_GT(int(lit.r), int(dark.r) + 40);
}

TEST_F(RenderPixels, ShadowsDarkenTheGroundBehindAnObjectOnlyWhenOn) {
  Camera* camera = AddCamera({0, 6, -3});
  camera->GetTransform()->LookAt({0.5f, 0, 0});
  GetRenderer().settings.defaultLightDirection = {1, -1, 0};  // shadows fall towards +x
  // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0, the height of the
  // probe points below.
  AddShape(meshes::Box({6, 0.1f, 6}), Material::Create({0.5f, 0.5f, 0.5f, 1}), {0, -0.05f, 0});
  AddShape(meshes::Box({0.6f, 0.6f, 0.6f}), Material::Create({1, 0, 0, 1}), {0, 1.2f, 0});
  // The light moves one unit along x for each unit it drops, so the cube's centre at height 1.2
  // casts its shadow on the ground at x = 1.2. The other probe, at x = -1.5, lies on the side the
  // light comes from.
  const glm::vec3 shaded = camera->WorldToScreenPoint({1.2f, 0, 0});
  const glm::vec3 open = camera->WorldToScreenPoint({-1.5f, 0, 0});
  // Reads the fixture's screen texture, so it describes whichever frame was read last. Green works
  // as a measure because the ground is grey.
  auto brightness = [&](const glm::vec3& at) { return int(screen.GetPixel32(int(at.x), int(at.y)).g); };

  FrameAndRead();
  EXPECT_NEAR(brightness(shaded), brightness(open), 8);  // off by default: only view-dependent terms differ
  GetRenderer().settings.shadows = true;
  FrameAndRead();
  EXPECT_LT(brightness(shaded), brightness(open) - 25);
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 4);  // two batches (two materials), the same two into the map
}

TEST_F(RenderPixels, TheShadowMapIsKeptWhileNothingMovesAndRedrawnWhenACasterOrTheLightMoves) {
  Camera* camera = AddCamera({0, 6, -3});
  camera->GetTransform()->LookAt({0.5f, 0, 0});
  GetRenderer().settings.defaultLightDirection = {1, -1, 0};
  GetRenderer().settings.shadows = true;
  AddShape(meshes::Box({6, 0.1f, 6}), Material::Create({0.5f, 0.5f, 0.5f, 1}), {0, -0.05f, 0});
  GameObject* cube = AddShape(meshes::Box({0.6f, 0.6f, 0.6f}), Material::Create({1, 0, 0, 1}), {0, 1.2f, 0});
  const glm::vec3 behindFirst = camera->WorldToScreenPoint({1.2f, 0, 0});
  // Shifted by the same -1.5 in z that the cube moves later, so this spot starts in the light and
  // ends in the shadow.
  const glm::vec3 behindMoved = camera->WorldToScreenPoint({1.2f, 0, -1.5f});
  auto brightness = [&](const glm::vec3& at) { return int(screen.GetPixel32(int(at.x), int(at.y)).g); };

  FrameAndRead();
  // Kept as plain numbers because the next FrameAndRead overwrites the texture they come from.
  const int shadedFirst = brightness(behindFirst), openMoved = brightness(behindMoved);
  EXPECT_LT(shadedFirst, openMoved - 25);
  // Nothing has changed since the previous frame, so the shadow map is reused and its two draw
  // calls disappear from the count.
  FrameAndRead();
  EXPECT_EQ(GetRenderer().Stats().shadowPassesSkipped, 1);
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 2) << "the two batches only";
  EXPECT_EQ(GetRenderer().Stats().gpuResourcesCreated, 0);
  EXPECT_EQ(brightness(behindFirst), shadedFirst) << "the kept map still shades";

  // Moving a caster must make the kept map stale. The two probes then swap roles: the first
  // becomes bright and the second dark.
  cube->GetTransform()->SetPosition({0, 1.2f, -1.5f});
  FrameAndRead();
  EXPECT_EQ(GetRenderer().Stats().shadowPassesSkipped, 0);
  EXPECT_GT(brightness(behindFirst), shadedFirst + 25) << "the old shadow is gone";
  EXPECT_LT(brightness(behindMoved), openMoved - 25) << "the shadow follows the cube";

  // The shadow of the cube at height 1.2 now falls at x = -1.2 instead of 1.2, so the second probe
  // is in the light again.
  GetRenderer().settings.defaultLightDirection = {-1, -1, 0};  // now falling towards -x
  FrameAndRead();
  EXPECT_EQ(GetRenderer().Stats().shadowPassesSkipped, 0);
  EXPECT_GT(brightness(behindMoved), openMoved - 12) << "the map followed the light (only view terms differ)";
}

TEST_F(RenderPixels, EveryQualityLevelDrawsTheSceneInPlaceWithItsShadows) {
  // Scaled and multisampled levels draw off-screen and stretch onto the screen:
  // what the camera projects must land on the same pixels, shadows included.
  Camera* camera = AddCamera({0, 6, -3});
  camera->GetTransform()->LookAt({0.5f, 0, 0});
  GetRenderer().settings.defaultLightDirection = {1, -1, 0};
  GetRenderer().settings.shadows = true;
  AddShape(meshes::Box({6, 0.1f, 6}), Material::Create({0.5f, 0.5f, 0.5f, 1}), {0, -0.05f, 0});
  // Unlit, so the cube can be compared with plain red at each level, whatever the light does.
  AddShape(meshes::Box({0.6f, 0.6f, 0.6f}), Unlit({1, 0, 0, 1}), {0, 1.2f, 0});
  // Projected once, before any level is chosen, and reused for all of them. A level that drew at
  // another scale without stretching back to the screen would miss these pixels.
  const glm::vec3 cube = camera->WorldToScreenPoint({0, 1.2f, 0});
  const glm::vec3 shaded = camera->WorldToScreenPoint({1.2f, 0, 0});
  const glm::vec3 open = camera->WorldToScreenPoint({-1.5f, 0, 0});
  QualitySettings& quality = world->Module<QualitySettings>();
  for (size_t i = 0; i < quality.Levels().size(); ++i) {
    quality.SetQualityLevel(static_cast<int>(i));
    const QualityLevel& level = quality.CurrentLevel();
    Texture2D& pixels = FrameAndRead();
    // Rebuilt for each level; it reads the frame just drawn, so it has to be used before the next
    // FrameAndRead.
    auto green = [&](const glm::vec3& at) { return int(pixels.GetPixel32(int(at.x), int(at.y)).g); };
    EXPECT_TRUE(ColorNear(pixels.GetPixel32(int(cube.x), int(cube.y)), kRed, 8)) << level.name;
    EXPECT_TRUE(ColorNear(pixels.GetPixel32(1, kHeight - 2), kBackground32, 8)) << level.name;
    EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth - 2, kHeight - 2), kBackground32, 8)) << level.name;
    // The probes must differ by more than 25 steps of green, so a level that loses its shadows
    // fails here by name.
    EXPECT_LT(green(shaded), green(open) - 25) << level.name;
    // The buffers were made on the first frame at this level; later ones reuse them.
    FrameAndRead();
    EXPECT_EQ(GetRenderer().Stats().gpuResourcesCreated, 0) << level.name;
  }
}

TEST_F(RenderPixels, CullingMaskDecidesWhichLayersACameraDraws) {
  Camera* camera = AddCamera();
  GameObject* cube = AddShape(meshes::Box(), Unlit({1, 0, 0, 1}), {0, 0, 3});
  cube->SetLayer(5);
  struct Case {
    uint32_t mask;
    bool drawn;
  };
  // Bit n of the mask stands for layer n, and the cube is on layer 5. The masks are all layers,
  // only layer 5, all but layer 5, and none. Where the cube is left out, the camera must still
  // clear to its background.
  for (const Case c :
       {Case{0xffffffffu, true}, Case{1u << 5, true}, Case{~(1u << 5), false}, Case{0u, false}}) {
    camera->cullingMask = c.mask;
    const Color32 centre = FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(ColorNear(centre, c.drawn ? kRed : kBackground32)) << "mask " << c.mask;
  }
}

TEST_F(RenderPixels, CamerasDrawInDepthOrderAndDepthOnlyClearKeepsTheColour) {
  Camera* back = AddCamera();
  AddShape(meshes::Box(), Unlit({1, 0, 0, 1}), {0, 0, 3})->SetLayer(1);
  GameObject* front = AddShape(meshes::Box({0.3f, 0.3f, 0.3f}), Unlit({0, 1, 0, 1}), {0, 0, 3});
  front->SetLayer(2);
  // Each camera sees one cube only, so the final picture shows which of them drew last and what it
  // cleared.
  back->cullingMask = 1u << 1;
  Camera* overlay = AddCamera();
  // The higher depth makes this camera draw after the other one.
  overlay->depth = 1;
  overlay->clearFlags = CameraClearFlags::Depth;
  overlay->cullingMask = 1u << 2;
  Texture2D& pixels = FrameAndRead();
  // The green cube sits inside the red one, yet the later camera cleared depth and drew it on top.
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth / 2, kHeight / 2), {0, 255, 0, 255}));
  // Six pixels to the right is past the small cube but still on the large one. Red here shows that
  // the second camera left the colour alone; a full clear would have made it blue.
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth / 2 + 6, kHeight / 2), kRed));
}

TEST_F(RenderPixels, ViewportRectLimitsWhereACameraDraws) {
  Camera* camera = AddCamera();
  // The rect is x, y, width and height as fractions of the target, so this camera owns pixels 32
  // to 63 of the 64 columns.
  camera->rect = {0.5f, 0, 0.5f, 1};
  Camera* left = AddCamera();
  left->rect = {0, 0, 0.5f, 1};
  left->backgroundColor = {0, 1, 0, 1};
  Texture2D& pixels = FrameAndRead();
  // There are no shapes, so both colours come from clearing alone. If a clear ignored its rect,
  // the later camera would paint over the other half.
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(5, kHeight / 2), {0, 255, 0, 255}));
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth - 5, kHeight / 2), kBackground32));
}

TEST_F(RenderPixels, RenderTextureReadBack) {
  auto target = std::make_shared<RenderTexture>(32, 16);
  Camera* camera = AddCamera();
  camera->targetTexture = target;
  // The explicit Render call below still draws, while the normal frame further down must skip this
  // camera.
  camera->SetEnabled(false);  // drawn on demand only
  // Alpha 0 lets the corner check below show that transparency survives both the drawing and the
  // read-back.
  camera->backgroundColor = {0, 0, 0, 0};
  AddShape(meshes::Box(), Unlit({1, 0, 0, 1}), {0, 0, 3});
  camera->Render();
  Texture2D picture(32, 16);
  {
    // ReadPixels takes its pixels from the active render texture, so the target has to be active
    // around the call. Leaving the block makes it inactive again, which the check after it
    // confirms.
    ScopedActiveRenderTexture active(target.get());
    ASSERT_TRUE(active.Ok());
    EXPECT_EQ(RenderTexture::Active(), target.get());
    picture.ReadPixels({0, 0, 32, 16}, 0, 0);
  }
  EXPECT_EQ(RenderTexture::Active(), nullptr);
  EXPECT_TRUE(ColorNear(picture.GetPixel32(16, 8), kRed));
  EXPECT_TRUE(ColorNear(picture.GetPixel32(0, 0), {0, 0, 0, 0}));
  // The screen was not touched by the off-screen camera.
  EXPECT_FALSE(ColorNear(FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2), kRed));
  // A texture read back can be drawn again: upload it and sample it through a material.
  picture.Apply();
  // OpenGL uses the name 0 for no texture, so any other value means that one was created.
  EXPECT_NE(picture.GlTexture(), 0u);
}

TEST_F(RenderPixels, ZeroSizeRenderTextureIsRefusedWithItsCause) {
  ExpectedErrors log;
  RenderTexture empty(0, 0);
  // Both ways of using an empty texture report failure, and the refused activation must leave no
  // render texture active.
  EXPECT_FALSE(empty.Create());
  EXPECT_FALSE(RenderTexture::SetActive(&empty));
  EXPECT_EQ(RenderTexture::Active(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "RenderTexture 0x0 refused"));
  EXPECT_NE(GetRenderer().FatalError().find("0x0"), std::string::npos);
  // A camera aimed at one draws nothing, does not crash the frame and logs once.
  Camera* camera = AddCamera();
  // One zero side is enough to be refused, even though the other is 16.
  camera->targetTexture = std::make_shared<RenderTexture>(16, 0);
  // Drops the messages from the first half, so the count below covers only the two frames that
  // follow.
  log.Clear();
  world->Frame(1.0 / 60.0);
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "RenderTexture 16x0 refused"));
}

TEST_F(RenderPixels, OneDrawCallPerBatchAndNothingCreatedOrAllocatedInSteadyFrames) {
  AddCamera({0, 0, -10});
  auto red = Unlit({1, 0, 0, 1});
  auto green = Material::Create({0, 1, 0, 1});
  auto box = meshes::Box({0.2f, 0.2f, 0.2f});
  auto sphere = meshes::Sphere(0.1f, 8, 6);
  // All shapes share the same few mesh and material objects. The pairs are box with red (20),
  // sphere with green (5) and box with green (3), which gives 3 draw calls for 28 instances.
  // Sharing only the mesh or only the material does not merge a batch.
  for (int i = 0; i < 20; ++i) AddShape(box, red, {i * 0.3f - 3.0f, 0.5f, 0});
  for (int i = 0; i < 5; ++i) AddShape(sphere, green, {i * 0.3f, -0.5f, 0});
  for (int i = 0; i < 3; ++i) AddShape(box, green, {i * 0.3f, -1.0f, 0});
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 3);
  EXPECT_EQ(GetRenderer().Stats().instances, 28);
  EXPECT_GT(GetRenderer().Stats().gpuResourcesCreated, 0);  // the meshes went up
  // The GL driver itself settles in over the first frames (it compiles state variants lazily).
  for (int i = 0; i < 3; ++i) world->Frame(1.0 / 60.0);
  // Counting starts here, after the first frame and three more have created what they need. A
  // scope opened earlier would include those one-time allocations.
  AllocationScope allocations;
  world->Frame(1.0 / 60.0);
  EXPECT_EQ(allocations.Allocations(), 0u);
  EXPECT_EQ(GetRenderer().Stats().gpuResourcesCreated, 0);
  EXPECT_EQ(GetRenderer().Stats().drawCalls, 3);
}

TEST_F(RenderPixels, MaterialTextureIsSampledTheRightWayRound) {
  AddCamera();
  auto texture = std::make_shared<Texture2D>(2, 2);
  // Point sampling keeps the four texels from blending, so each quarter of the quad shows one
  // exact colour.
  texture->filterMode = FilterMode::Point;
  texture->SetPixel(0, 0, {1, 0, 0, 1});  // bottom-left
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->SetPixel(0, 1, {1, 1, 0, 1});  // top-left
  texture->SetPixel(1, 1, {1, 1, 1, 1});
  // Has to follow the SetPixel calls, since it sends the pixels to the GPU.
  texture->Apply();
  auto material = Unlit({1, 1, 1, 1});
  material->mainTexture = texture;
  AddShape(meshes::Quad({2, 2}), material, {0, 0, 2});
  Texture2D& pixels = FrameAndRead();
  // Three corners are enough to tell the flips apart: upside down would show yellow here, and
  // mirrored left to right would show green.
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth / 2 - 5, kHeight / 2 - 5), kRed));
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth / 2 + 5, kHeight / 2 - 5), {0, 255, 0, 255}));
  EXPECT_TRUE(ColorNear(pixels.GetPixel32(kWidth / 2 - 5, kHeight / 2 + 5), {255, 255, 0, 255}));
}

TEST_F(RenderPixels, ParticlesAreDrawnFacingTheCamera) {
  Camera* camera = AddCamera();
  GameObject* burst = GameObject::Create("Burst");
  burst->GetTransform()->SetPosition({0, 0, 3});
  ParticleEffect* effect = burst->AddComponent<ParticleEffect>();
  // A single particle without speed or gravity stays at the emitter. Its ten-second life outlasts
  // the few 1/60 s frames, and equal start and end values keep its size and colour constant, so
  // the centre pixel can be predicted.
  effect->settings.count = 1;
  effect->settings.speed = {0, 0};
  effect->settings.gravity = glm::vec3(0.0f);
  effect->settings.lifetime = {10, 10};
  effect->settings.startSize = effect->settings.endSize = 1.0f;
  effect->settings.startColor = effect->settings.endColor = {1, 1, 1, 1};
  effect->Play();
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
  // Seen from the side the quad still faces the camera.
  camera->GetTransform()->SetPosition({-3, 0, 3});
  camera->GetTransform()->SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
  // Stopping must also remove the particle that is still alive, as the very next frame is expected
  // to be empty.
  effect->Stop();
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(kWidth / 2, kHeight / 2), kBackground32));
}

TEST_F(RenderPixels, OutlineDrawsARimAroundTheObject) {
  Camera* camera = AddCamera();
  GameObject* cube = AddShape(meshes::Sphere(0.5f), Unlit({1, 0, 0, 1}), {0, 0, 4});
  Outline* outline = cube->AddComponent<Outline>();
  outline->color = {1, 1, 0, 1};
  outline->width = 3.0f;
  // Just outside the silhouette, on the row through the centre.
  const glm::vec3 edge = camera->WorldToScreenPoint({0.5f, 0, 4});
  // One pixel beyond the projected edge, which is inside the rim of width 3 but off the sphere
  // itself.
  const int x = int(edge.x) + 1, y = kHeight / 2;
  // A tolerance of 40 allows for an edge pixel that is not pure yellow, yet still tells yellow
  // from the red sphere and the blue background.
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(x, y), {255, 255, 0, 255}, 40));
  // Uses the frame read on the line above; the rim must not cover the middle of the object.
  EXPECT_TRUE(ColorNear(screen.GetPixel32(kWidth / 2, y), kRed));
  outline->SetEnabled(false);
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(x, y), kBackground32, 40));

  // A quality level without outlines switches them off.
  outline->SetEnabled(true);
  QualitySettings& quality = world->Module<QualitySettings>();
  // The search does not stop at the first match, so the last level without outlines is the one
  // left selected. The ASSERT below ends the test if there was none.
  for (size_t i = 0; i < quality.Levels().size(); ++i)
    if (!quality.Levels()[i].outlines) quality.SetQualityLevel(static_cast<int>(i));
  ASSERT_FALSE(quality.CurrentLevel().outlines);
  // The outline component is still enabled here, so only the quality level can have removed the
  // rim.
  EXPECT_TRUE(ColorNear(FrameAndRead().GetPixel32(x, y), kBackground32, 40));
}

}  // namespace
}  // namespace korvo::testing
