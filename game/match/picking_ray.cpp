#include "game/match/picking_ray.h"

#include "engine/physics/layers.h"
#include "engine/render/camera.h"

namespace korvo::game {

std::optional<RaycastHit> CastPickingRay(const Camera& camera, glm::vec2 screenPoint) {
  return Physics::Raycast(camera.ScreenPointToRay(screenPoint), kPickingRayLength, kDefaultRaycastLayers,
                          /*hitTriggers=*/true);
}

}  // namespace korvo::game
