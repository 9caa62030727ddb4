#pragma once
// The ray of a tap into the heap: from the main camera through a screen
// point, at most 100 units, against every collider of the default raycast
// layers, trigger volumes included. Whatever it hits first is what the tap
// meets; only a hit on a rigid body can pick.
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/physics.h"

namespace korvo {
class Camera;
}

namespace korvo::game {

/// World units from the camera at which picking rays end.
inline constexpr float kPickingRayLength = 100.0f;

/// The first collider under the screen point (pixels), or none.
std::optional<RaycastHit> CastPickingRay(const Camera& camera, glm::vec2 screenPoint);

}  // namespace korvo::game
