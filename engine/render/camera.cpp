/*
 * Turns camera settings into matrices and converts points between world, viewport and screen
 * space. PixelRect is the base: Aspect comes from it, the field of view from Aspect, and the
 * projection from both, all computed anew on each call, so a resized target takes effect at once.
 * Drawing itself is left to the world's Renderer, with which the camera registers while enabled.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/world/game_object.h"

namespace korvo {

std::vector<Camera*> Camera::AllCameras() {
  World* world = World::CurrentOrNull();
  Renderer* renderer = world ? world->FindModule<Renderer>() : nullptr;
  if (!renderer) return {};
  return renderer->SortedCameras();
}

void Camera::Render() {
  if (GetGameObject()) GetGameObject()->GetWorld()->Module<Renderer>().RenderCamera(*this);
}

glm::ivec2 Camera::TargetSize() const { return targetTexture ? targetTexture->Size() : Screen::Size(); }

glm::vec4 Camera::PixelRect() const {
  const glm::vec2 size(TargetSize());
  // Both corners are clamped, not the size: x = -0.25 with width 0.5 leaves the strip from 0 to
  // 0.25.
  const glm::vec2 low = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f);
  const glm::vec2 high = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f);
  return {low * size, (high - low) * size};
}

float Camera::Aspect() const {
  const glm::vec4 pixels = PixelRect();
  // An empty viewport reports 1 instead of dividing by zero.
  return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

float Camera::VerticalFieldOfView() const {
  const float framed = glm::clamp(fieldOfView, 1e-2f, 179.0f);
  const float aspect = Aspect();
  if (fitAspect <= 0.0f || aspect >= fitAspect) return framed;
  // Keeps the half width, tan(half angle) * aspect, at what fitAspect would show. With 60 degrees,
  // fitAspect 1.6 and aspect 0.8 the tangent doubles from 0.577 to 1.155, giving about 98 degrees.
  const float halfHeight = std::tan(glm::radians(framed) * 0.5f) * fitAspect / aspect;
  return std::min(glm::degrees(2.0f * std::atan(halfHeight)), 179.0f);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform* t = GetTransform();
  if (!t) return glm::mat4(1.0f);
  // Built from position and rotation alone, so the object's scale does not stretch the view.
  return glm::inverse(glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
  // A perspective projection needs a near plane above zero, and the depth mapping divides by far
  // minus near, so both are kept apart.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  const float aspect = Aspect();
  if (projection == CameraProjection::Orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView()), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  // The returned z is the distance along the view axis, not the clip depth, so
  // ViewportToWorldPoint can take the result back.
  const glm::vec3 view = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  // Points behind a perspective camera come out mirrored; their negative z tells them apart.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const glm::vec4 pixels = PixelRect();
  return {glm::vec2(pixels.x, pixels.y) + glm::vec2(viewport) * glm::vec2(pixels.z, pixels.w), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const glm::vec4 pixels = PixelRect();
  // The lower bound avoids dividing by zero when the viewport is empty.
  const glm::vec2 size = glm::max(glm::vec2(pixels.z, pixels.w), glm::vec2(1e-6f));
  return {(glm::vec2(screen) - glm::vec2(pixels.x, pixels.y)) / size, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
  const float aspect = Aspect();
  glm::vec3 view;
  if (projection == CameraProjection::Orthographic) {
    view = {ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, viewport.z};
  } else {
    // Half the visible height at that distance: 90 degrees at z = 10 gives 10 units, so viewport y
    // = 1 lies 10 above the axis.
    const float halfHeight = std::tan(glm::radians(VerticalFieldOfView()) * 0.5f) * viewport.z;
    view = {ndc.x * halfHeight * aspect, ndc.y * halfHeight, viewport.z};
  }
  const Transform* t = GetTransform();
  return t ? t->Position() + t->Rotation() * view : view;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Two points one unit apart in depth give the direction for both projections: parallel rays in
  // orthographic, spreading ones in perspective.
  const glm::vec3 start = ViewportToWorldPoint({viewport, nearPlane});
  const glm::vec3 end = ViewportToWorldPoint({viewport, nearPlane + 1.0f});
  return {start, glm::normalize(end - start)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0.0f})));
}

void Camera::OnEnabled() { GetGameObject()->GetWorld()->Module<Renderer>().Register(this); }
void Camera::OnDisabled() { GetGameObject()->GetWorld()->Module<Renderer>().Unregister(this); }

}  // namespace korvo
