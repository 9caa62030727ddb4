/*
 * Turns a screen point into physics rays through the camera and gives back the first hit that
 * counts. A touch passes through a filter that keeps only hits on a rigid body, first at the point
 * itself, then at the points around it.
 */
#include "game/match/picking_ray.h"

#include <algorithm>
#include <array>

#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace korvo::game {
namespace {

/// Eight directions around the touch, on two rings (half the radius, then the radius).
constexpr std::array<glm::vec2, 8> kRing = {glm::vec2{1.0f, 0.0f},  glm::vec2{0.7071f, 0.7071f},
                                            glm::vec2{0.0f, 1.0f},  glm::vec2{-0.7071f, 0.7071f},
                                            glm::vec2{-1.0f, 0.0f}, glm::vec2{-0.7071f, -0.7071f},
                                            glm::vec2{0.0f, -1.0f}, glm::vec2{0.7071f, -0.7071f}};

std::optional<RaycastHit> BodyHit(const Camera& camera, glm::vec2 point) {
  std::optional<RaycastHit> hit = CastPickingRay(camera, point);
  // A nearer collider without a body ends this ray as none; what lies behind it is not tried.
  if (hit && hit->rigidBody) return hit;
  return std::nullopt;
}

}  // namespace

std::optional<RaycastHit> CastPickingRay(const Camera& camera, glm::vec2 screenPoint) {
  return Physics::Raycast(camera.ScreenPointToRay(screenPoint), kPickingRayLength, kDefaultRaycastLayers,
                          /*hitTriggers=*/true);
}

std::optional<RaycastHit> CastTouch(const Camera& camera, glm::vec2 screenPoint, float radius) {
  if (std::optional<RaycastHit> hit = BodyHit(camera, screenPoint)) return hit;
  // A radius of zero, below zero or NaN leaves the centre ray alone.
  if (!(radius > 0.0f)) return std::nullopt;
  // With a radius of 14 the eight points at 7 pixels come before the eight at 14, so a complete
  // miss costs 17 rays.
  for (const float reach : {0.5f * radius, radius})
    for (const glm::vec2& direction : kRing)
      if (std::optional<RaycastHit> hit = BodyHit(camera, screenPoint + direction * reach)) return hit;
  return std::nullopt;
}

float TouchRadius() {
  // A screen of 1080 by 1920 gives 28 pixels, whichever way it is turned.
  return kTouchRadiusShare * static_cast<float>(std::min(Screen::Width(), Screen::Height()));
}

}  // namespace korvo::game
