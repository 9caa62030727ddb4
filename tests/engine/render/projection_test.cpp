// Camera projections are pure math: no window or GPU is involved.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace korvo {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets a new fixture object from GoogleTest, so changes to the camera do not leak into
// the next test. The world is a member and therefore exists before SetUp creates the object in it.
class ProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // There is no window to set the size, so it is written straight into the screen metrics. 540
    // by 960 is a 9:16 portrait screen with its centre at (270, 480), which the expected values
    // below rely on.
    Screen::Metrics().drawableSize = {540, 960};
    GameObject* object = GameObject::Create("Camera");
    camera = object->AddComponent<Camera>();
  }
  World world;
  // Not owned here: the camera belongs to its game object.
  Camera* camera = nullptr;
};

TEST_F(ProjectionTest, PointAheadProjectsToViewportCentreWithItsDistance) {
  // A camera that is both moved and turned makes the test fail if the projection leaves out either
  // its position or its rotation.
  camera->GetTransform()->SetPosition({1, 2, -3});
  camera->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along +x
  const glm::vec3 ahead = camera->GetTransform()->Position() + camera->GetTransform()->Forward() * 7.0f;
  // The z of a screen point is the distance along the camera's forward axis in world units, here
  // 7, and not a depth-buffer value.
  ExpectNear(camera->WorldToScreenPoint(ahead), {270, 480, 7});
  ExpectNear(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 7});
  // Right and up of the camera land right of and above the centre (y up on screen).
  const glm::vec3 rightUp = ahead + camera->GetTransform()->Right() + camera->GetTransform()->Up();
  const glm::vec3 screen = camera->WorldToScreenPoint(rightUp);
  EXPECT_GT(screen.x, 270);
  EXPECT_GT(screen.y, 480);
}

TEST_F(ProjectionTest, AFittedViewKeepsItsWidthOnTallerScreensOnly) {
  camera->fieldOfView = 50.0f;
  camera->fitAspect = 9.0f / 16.0f;
  // A point on the right edge of the view framed at 9:16, ten units ahead.
  const float halfWidth = 10.0f * std::tan(glm::radians(25.0f)) * 9.0f / 16.0f;
  // At ten units the framed view reaches 10 * tan(25°) = 4.663 up and 4.663 * 9/16 = 2.623 to the
  // side, so this point sits exactly on the right edge.
  const glm::vec3 edge{halfWidth, 0, 10};
  struct Case {
    glm::ivec2 screen;
    float edgeX;  // viewport x of that point
    float fieldOfView;
  };
  // On 1080x2400 the aspect is 0.45, and 0.5625 / 0.45 = 1.25, so the tangent of the half angle
  // grows by 1.25 and the field of view from 50 to about 60.5 degrees; the point stays on the
  // edge. On 1080x1620 the aspect is 2/3, the angle stays at 50 and the point moves in to 0.5 +
  // 0.5 * 0.5625 / 0.6667 = 0.922.
  const Case cases[] = {
      {{1080, 1920}, 1.0f, 50.0f},  // the framed shape
      {{1080, 2400}, 1.0f, 2.0f * glm::degrees(std::atan(std::tan(glm::radians(25.0f)) * 1.25f))},  // taller
      {{1080, 1620}, 0.5f + 0.5f * (9.0f / 16.0f) / (2.0f / 3.0f), 50.0f},  // wider: unchanged, more beside
  };
  for (const Case& c : cases) {
    // No frame runs in between: the camera has to take the new screen size into account as soon as
    // it is asked.
    Screen::Metrics().drawableSize = c.screen;
    SCOPED_TRACE(c.screen.y);
    EXPECT_NEAR(camera->VerticalFieldOfView(), c.fieldOfView, 1e-3f);
    const glm::vec3 viewport = camera->WorldToViewportPoint(edge);
    EXPECT_NEAR(viewport.x, c.edgeX, 1e-3f);
    // The viewport point still carries its distance in z, which is what makes the way back to a
    // world position unique.
    ExpectNear(camera->ViewportToWorldPoint(viewport), edge, 1e-2f);
  }
}

TEST_F(ProjectionTest, WorldToScreenToWorldRoundTrips) {
  struct Case {
    CameraProjection projection;
    glm::vec4 rect;
    glm::vec3 eulerDegrees;
  };
  // Each projection runs once with the full screen and no rotation, then with a partial viewport
  // and a turned camera, so an offset or scale missing in one direction breaks the round trip.
  const Case cases[] = {
      {CameraProjection::Perspective, {0, 0, 1, 1}, {0, 0, 0}},
      {CameraProjection::Perspective, {0.25f, 0.1f, 0.5f, 0.6f}, {20, -35, 10}},
      {CameraProjection::Orthographic, {0, 0, 1, 1}, {0, 0, 0}},
      {CameraProjection::Orthographic, {0.5f, 0.5f, 0.5f, 0.5f}, {-15, 60, 0}},
  };
  // These are in the camera's own space. Their z is therefore the expected distance whatever the
  // camera's position and rotation.
  const glm::vec3 points[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 1, 20}, {0.2f, 0.3f, 0.5f}};
  for (const Case& c : cases) {
    camera->projection = c.projection;
    camera->rect = c.rect;
    camera->GetTransform()->SetPosition({0.5f, 1, -2});
    camera->GetTransform()->SetEulerAngles(c.eulerDegrees);
    for (glm::vec3 local : points) {
      const glm::vec3 point = camera->GetTransform()->TransformPoint(local);
      const glm::vec3 screen = camera->WorldToScreenPoint(point);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      ExpectNear(camera->ScreenToWorldPoint(screen), point);
      const glm::vec3 viewport = camera->ScreenToViewportPoint(screen);
      ExpectNear(camera->WorldToViewportPoint(point), viewport);
      // Looser than the other checks because the values are pixels in the hundreds, where float
      // rounding is larger.
      ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
    }
  }
}

TEST_F(ProjectionTest, ScreenPointRayPassesThroughTheProjectedPoint) {
  for (CameraProjection projection : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
    camera->projection = projection;
    camera->GetTransform()->SetEulerAngles({10, 25, 0});
    const glm::vec3 point(1, -0.5f, 6);
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    // Only x and y are passed on, so the distance is lost and the ray has to cover all depths
    // behind that pixel.
    const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // With a unit direction this dot product is the distance along the ray to the spot nearest the
    // point. If the ray passes through the point, GetPoint returns the point itself.
    const float along = glm::dot(point - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), point);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - camera->GetTransform()->Position(), camera->GetTransform()->Forward()),
                camera->nearClipPlane, 1e-4f);
  }
}

// A size of 4 shows 8 units over 960 pixels, or 120 pixels per unit. So y = 4 lands at 480 + 4 *
// 120 = 960, and x = 4 * 540 / 960 = 2.25 lands at 270 + 270 = 540, the right edge.
TEST_F(ProjectionTest, OrthographicSizeIsHalfTheViewportHeight) {
  camera->projection = CameraProjection::Orthographic;
  camera->orthographicSize = 4.0f;
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 10}).y, 960.0f, 1e-2f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, -4, 10}).y, 0.0f, 1e-2f);
  EXPECT_NEAR(camera->WorldToScreenPoint({4.0f * 540 / 960, 0, 10}).x, 540.0f, 1e-2f);
}

TEST_F(ProjectionTest, TargetTextureSetsThePixelSpace) {
  camera->targetTexture = std::make_shared<RenderTexture>(128, 64);
  // The right half of a 128 by 64 texture is a 64 by 64 square starting at x = 64. Its centre is
  // (96, 32) and its aspect 1, and the 540 by 960 screen plays no part.
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera->TargetSize(), glm::ivec2(128, 64));
  EXPECT_EQ(camera->PixelRect(), glm::vec4(64, 0, 64, 64));
  ExpectNear(camera->WorldToScreenPoint({0, 0, 3}), {96, 32, 3});
  EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
}

// The sign of z is how a caller can tell a point behind the camera from one in front of it.
TEST_F(ProjectionTest, PointBehindTheCameraHasNegativeDistance) {
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -4}).z, 0.0f);
}

// The overlay is registered before the UI camera but has the higher depth, so it must come last.
// The twin shares the fixture camera's depth and was registered later, so it follows it directly.
// The disabled camera is left out.
TEST_F(ProjectionTest, AllCamerasAreEnabledOnesByDepthThenRegistration) {
  Camera* overlay = GameObject::Create("Overlay")->AddComponent<Camera>();
  overlay->depth = 5;
  Camera* ui = GameObject::Create("UI")->AddComponent<Camera>();
  ui->depth = -1;
  Camera* twin = GameObject::Create("Twin")->AddComponent<Camera>();
  twin->depth = camera->depth;
  GameObject::Create("Off")->AddComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{ui, camera, twin, overlay}));
}

}  // namespace
}  // namespace korvo
