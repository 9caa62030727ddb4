/*
 * Finds screen points where a touch lands on a wanted object, and the centres of UI elements.
 * TopmostVisible and CountReachable filter by kind, then ask TapPoint, which casts picking rays
 * through points on and near the object. Nothing is kept between calls, so an answer holds only
 * for the current poses and camera. The object spans must hold no null pointers.
 */
#include "game/match/screen_targets.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"
#include "game/match/match_object.h"
#include "game/match/picking_ray.h"

namespace korvo::game {
namespace {
// World units from an object's centre to the other points tried (items are about 0.8 across).
constexpr float kProbeReach = 0.22f;

// The upper bounds are exclusive: at a width of 1080, x = 1079.5 passes and 1080 does not.
bool OnScreen(const glm::vec3& screen) {
  return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
         screen.x < static_cast<float>(Screen::Width()) && screen.y < static_cast<float>(Screen::Height());
}

/// The first screen point whose ray reaches the object: the centre, then points
/// around it across the view (an object half under another is still there to tap).
std::optional<glm::vec2> TapPoint(const MatchObject& object, const Camera& camera) {
  const glm::vec3 right = camera.GetTransform()->Right() * kProbeReach;
  const glm::vec3 up = camera.GetTransform()->Up() * kProbeReach;
  const glm::vec3 probes[] = {glm::vec3(0.0f), right, -right, up, -up};
  const glm::vec3 position = object.GetTransform()->Position();
  for (const glm::vec3& probe : probes) {
    const glm::vec3 screen = camera.WorldToScreenPoint(position + probe);
    if (!OnScreen(screen)) continue;
    const glm::vec2 point{screen.x, screen.y};
    // Another body in front fails the comparison, and the next probe gets its turn.
    const auto hit = CastPickingRay(camera, point);
    if (hit && hit->rigidBody && hit->rigidBody->GetGameObject() == object.GetGameObject()) return point;
  }
  return std::nullopt;
}
}  // namespace

std::optional<ScreenTarget> TopmostVisible(std::span<MatchObject* const> objects, int kind,
                                           const Camera& camera) {
  std::optional<ScreenTarget> best;
  float bestHeight = 0.0f;
  for (MatchObject* object : objects) {
    if (object->MatchObjectType() != kind) continue;
    const float height = object->GetTransform()->Position().y;
    // Tested before any ray is cast; on equal heights the earlier object stays. With heights 1, 3
    // (covered) and 2, the 3 yields no point and leaves bestHeight at 1, so 2 wins.
    if (best && height <= bestHeight) continue;
    if (const std::optional<glm::vec2> point = TapPoint(*object, camera)) {
      best = ScreenTarget{object, *point};
      bestHeight = height;
    }
  }
  return best;
}

int CountReachable(std::span<MatchObject* const> objects, int kind, const Camera& camera, int atMost) {
  int count = 0;
  // The count is tested first, so no more rays are cast once atMost is reached.
  for (MatchObject* object : objects)
    if (count < atMost && object->MatchObjectType() == kind && TapPoint(*object, camera)) ++count;
  return count;
}

std::optional<glm::vec2> ScreenCentre(const Transform& uiElement) {
  const auto* rect = dynamic_cast<const RectTransform*>(&uiElement);
  Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!canvas) return std::nullopt;
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  glm::vec2 screen;
  // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot sits.
  if (!canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f, screen)) return std::nullopt;
  return screen;
}

}  // namespace korvo::game
