// Finding the tagged cameras, mapping world points onto the UI layer, and
// the camera shake that puts the camera back.
#include "game/device/camera_system.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "tests/game/core/test_systems.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

// Compares axis by axis, so a failure names the coordinate that is off. The tolerance is absolute
// and in the unit of the values compared: world units by default, while the pixel checks pass a
// looser one.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraSystemTest : public SystemTest {
 protected:
  // The mapping goes through pixels, so the screen size must be fixed before a camera projects
  // anything. With 540 x 960 the screen centre is pixel (270, 480).
  CameraSystemTest() {
    Screen::Metrics().drawableSize = {540, 960};
    Screen::Metrics().windowSize = {540, 960};
  }

  // The tag is what the system looks cameras up by. The default rotation is the identity, as glm
  // takes w first. The world owns the object, so a test removes the camera by destroying its game
  // object.
  static Camera* MakeCamera(const std::string& tag, const glm::vec3& position,
                            const glm::quat& rotation = {1, 0, 0, 0}) {
    GameObject* object = GameObject::Create(tag + " object");
    object->SetTag(tag);
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(rotation);
    return object->AddComponent<Camera>();
  }

  /// The 3D camera looking down at the scene from behind and above, narrower than the UI camera.
  Camera* MakeMainCamera() {
    // Pitched and turned, so a mapping that ignored the camera's rotation would miss the expected
    // pixels.
    Camera* camera = MakeCamera("MAINCamera", {0, 8, -20}, glm::quat(glm::radians(glm::vec3(20, 10, 0))));
    camera->fieldOfView = 40;
    return camera;
  }

  CameraSystem& Cameras() { return *Korvo::GetSystem<CameraSystem>(); }

  // Each frame lasts 0.1 seconds, so Frames(3) advances the world by 0.3 seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->world.Frame(0.1);
  }
};

TEST_F(CameraSystemTest, WorldPointsMapUnderTheSamePixelAtTheSameDistance) {
  Camera* main = MakeMainCamera();
  const struct {
    const char* name;
    CameraProjection projection;
  } uiCameras[] = {{"perspective UI camera", CameraProjection::Perspective},
                   {"orthographic UI camera", CameraProjection::Orthographic}};
  for (const auto& setup : uiCameras) {
    SCOPED_TRACE(setup.name);
    // Far from the main camera and turned another way, so neither returning the point unchanged
    // nor merely shifting it would pass.
    Camera* ui = MakeCamera("UICamera", {1000, -50, 300}, glm::quat(glm::radians(glm::vec3(0, -30, 0))));
    ui->projection = setup.projection;
    ui->orthographicSize = 7;
    // If either lookup found another camera, the comparisons below would mean nothing, hence the
    // asserts.
    ASSERT_EQ(Cameras().UICamera(), ui);
    ASSERT_EQ(Cameras().MainCamera(), main);

    // At the screen centre: straight ahead of the UI camera, as far as the point was from the main camera.
    const glm::vec3 ahead = main->GetTransform()->Position() + main->GetTransform()->Forward() * 10.0f;
    ExpectNear(Cameras().FromMainWorldPointToUIWorldPoint(ahead),
               ui->GetTransform()->Position() + ui->GetTransform()->Forward() * 10.0f, "screen centre");

    // Off centre, and farther away: the same pixel and the same depth.
    for (const glm::vec3 point : {glm::vec3{4, 1, 5}, glm::vec3{-6, 3, 12}, glm::vec3{2, -1, 40}}) {
      // x and y are the pixel and z is the depth, so one comparison of the whole vector checks
      // both.
      const glm::vec3 seen = main->WorldToScreenPoint(point);
      const glm::vec3 mapped = Cameras().FromMainWorldPointToUIWorldPoint(point);
      ExpectNear(ui->WorldToScreenPoint(mapped), seen, "pixel and depth", 2e-2f);
    }
    // Destroyed at once, because no frame runs here to carry out a deferred destroy. While this
    // camera lived, the next round's lookup would still return it from the cache.
    Object::DestroyImmediate(ui->GetGameObject());
  }
}

TEST_F(CameraSystemTest, MappedPointPlacesAUiObjectOnACameraCanvasOverThe3DPoint) {
  Camera* main = MakeMainCamera();
  // Unlike the main camera, this one is not rotated, and it stands far behind the scene.
  Camera* ui = MakeCamera("UICamera", {0, 0, -500});
  ui->clearFlags = CameraClearFlags::Depth;
  ui->cullingMask = 0;
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<CanvasScaler>();
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Cameras().UICamera();
  // The canvas plane lies 100 units ahead of the UI camera, but the mapped points keep their depth
  // from the main camera, about 21 to 29 units for the three below. The marker therefore leaves
  // the plane and must still cover the right pixel.
  canvas->planeDistance = 100;
  GameObject* markerObject = GameObject::Create("Marker");
  auto* marker = markerObject->AddComponent<RectTransform>();
  marker->SetParent(canvasObject->GetTransform(), false);
  marker->SetSizeDelta({40, 40});
  // This test runs no frames, so the layout is brought up to date by hand before the marker is
  // placed.
  game->world.Module<UiModule>().Refresh();

  for (const glm::vec3 point : {glm::vec3{0, 0, 0}, glm::vec3{5, 4, 5}, glm::vec3{-3, -2, 8}}) {
    marker->SetPosition(Cameras().FromMainWorldPointToUIWorldPoint(point));
    glm::vec2 onScreen;
    // An assert, because onScreen has no usable value when the conversion fails.
    ASSERT_TRUE(canvas->WorldToScreenPoint(marker->Position(), onScreen));
    // The conversion to vec2 drops the depth and leaves the pixel.
    const glm::vec2 expected = glm::vec2(main->WorldToScreenPoint(point));
    EXPECT_NEAR(onScreen.x, expected.x, 2e-2f);
    EXPECT_NEAR(onScreen.y, expected.y, 2e-2f);
  }
}

// Both getters go through the same steps by way of a member pointer, so the main and the UI camera
// are held to the same caching rules.
TEST_F(CameraSystemTest, CamerasAreCachedAndFoundAgainOnceDestroyed) {
  const struct {
    const char* tag;
    Camera* (CameraSystem::*get)();
  } cameras[] = {{"MAINCamera", &CameraSystem::MainCamera}, {"UICamera", &CameraSystem::UICamera}};
  for (const auto& row : cameras) {
    SCOPED_TRACE(row.tag);
    Camera* first = MakeCamera(row.tag, {0, 0, 0});
    EXPECT_EQ((Cameras().*row.get)(), first);
    // The cache wins while the first camera lives, even when another one carries the tag.
    first->GetGameObject()->SetTag("Untagged");
    Camera* second = MakeCamera(row.tag, {1, 0, 0});
    EXPECT_EQ((Cameras().*row.get)(), first);

    Object::Destroy(first->GetGameObject());  // as a scene change does, at the end of the frame
    // Destroy takes effect at the end of a frame. Without this frame the first camera would still
    // be alive and the cache would rightly return it.
    Frames(1);
    EXPECT_EQ((Cameras().*row.get)(), second);
    Object::DestroyImmediate(second->GetGameObject());
    // Here no frame is needed: after an immediate destroy, the very next lookup must notice that
    // the cached camera is gone.
    EXPECT_EQ((Cameras().*row.get)(), nullptr);
    Camera* third = MakeCamera(row.tag, {2, 0, 0});
    // A failed lookup must not be remembered: the null returned just before does not hide a camera
    // created later.
    EXPECT_EQ((Cameras().*row.get)(), third);
    Object::DestroyImmediate(third->GetGameObject());
  }
}

TEST_F(CameraSystemTest, WithoutTaggedCamerasNothingIsFoundAndMappingKeepsThePoint) {
  ExpectedErrors errors;
  // The tag alone is not enough; an object without a Camera must not count as a find.
  GameObject* tagged = GameObject::Create("Tagged but no camera");
  tagged->SetTag("MAINCamera");
  EXPECT_EQ(Cameras().MainCamera(), nullptr);
  EXPECT_EQ(Cameras().UICamera(), nullptr);
  // Cleared after the lookups above, so that the error found below comes from the mapping call.
  log.Clear();
  EXPECT_EQ(Cameras().FromMainWorldPointToUIWorldPoint({1, 2, 3}), glm::vec3(1, 2, 3));
  EXPECT_TRUE(log.Contains(LogType::Error, "camera tagged 'MAINCamera'"));

  // Takes the tag off the bare object, leaving the real camera as the one that carries it. The
  // mapping then gets past the main camera and fails on the UI camera.
  tagged->SetTag("Untagged");
  MakeMainCamera();
  log.Clear();
  EXPECT_EQ(Cameras().FromMainWorldPointToUIWorldPoint({1, 2, 3}), glm::vec3(1, 2, 3));
  EXPECT_TRUE(log.Contains(LogType::Error, "camera tagged 'UICamera'"));
}

TEST_F(CameraSystemTest, ShakeMovesTheCameraAndPutsItBackEvenWhenShakenAgainMidway) {
  // Under a moved parent, so local and world poses differ.
  GameObject* rig = GameObject::Create("Rig");
  rig->GetTransform()->SetPosition({5, 0, 0});
  Camera* main = MakeMainCamera();
  // The world pose is kept, so the camera stays at x = 0 while its local x becomes -5. Putting a
  // world position back as a local one would leave it 5 units off.
  main->GetTransform()->SetParent(rig->GetTransform(), true);
  const glm::vec3 position = main->GetTransform()->Position();
  const glm::quat rotation = main->GetTransform()->Rotation();

  Cameras().Shake(main, 1.0f, 2.0f, 10, 90, false);
  // 0.3 seconds into a shake of one second, so it is still running when the second one starts.
  Frames(3);
  EXPECT_GT(glm::distance(main->GetTransform()->Position(), position), 1e-3f) << "shaking";

  // A second shake (of the main camera, by default) first puts the camera back, then shakes from there.
  Cameras().Shake(nullptr, 0.5f, 2.0f, 10, 90, true);
  ExpectNear(main->GetTransform()->Position(), position, "back at the start of the second shake");
  Frames(2);
  EXPECT_GT(glm::distance(main->GetTransform()->Position(), position), 1e-3f) << "shaking again";
  // Together with the two frames before, 0.7 seconds have passed, which outlasts the half second
  // of the second shake.
  Frames(5);
  ExpectNear(main->GetTransform()->Position(), position, "back after the second shake");
  // The absolute value is needed because a quaternion and its negative describe the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(main->GetTransform()->Rotation(), rotation)), 1.0f, 1e-5f);
  EXPECT_FALSE(Tweens::IsTweening(main->GetTransform()));
}

TEST_F(CameraSystemTest, ShakeWithoutAnyCameraDoesNothing) {
  // Fetched before the log is cleared, so anything logged while getting the system is not counted.
  CameraSystem& cameras = Cameras();
  log.Clear();
  cameras.Shake(nullptr, 0.5f, 1, 10, 90, true);
  // 0.6 seconds, longer than the shake would have lasted, so a late error would show up too.
  Frames(6);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace korvo::game::testing
