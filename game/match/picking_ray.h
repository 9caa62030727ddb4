#pragma once
// The ray of a tap into the heap: from the main camera through a screen
// point, at most 100 units, against every collider of the default raycast
// layers, trigger volumes included. Whatever it hits first is what the tap
// meets; only a hit on a rigid body can pick. A finger covers more than the
// one point it reports, so a touch that meets no body there tries the points
// around it out to a touch radius, nearest first: a thin object (a pencil
// seen edge-on) is as easy to hit as a round one.
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/physics.h"

namespace korvo {
class Camera;
}

namespace korvo::game {

/// World units from the camera at which picking rays end.
inline constexpr float kPickingRayLength = 100.0f;

/// Touch radius as a share of the screen's smaller side: 14 px on a 540-wide
/// portrait screen, with the object's own width a target of about 40 px or more.
inline constexpr float kTouchRadiusShare = 14.0f / 540.0f;

/// The first collider under the screen point (pixels), or none.
std::optional<RaycastHit> CastPickingRay(const Camera& camera, glm::vec2 screenPoint);

/// The hit on a rigid body a finger at the screen point meets: the picking ray
/// at the point, else the nearest of the rays around it within radius pixels
/// whose first hit is a body; none when no ray meets one.
std::optional<RaycastHit> CastTouch(const Camera& camera, glm::vec2 screenPoint, float radius);

/// The touch radius in pixels on the current screen.
float TouchRadius();

}  // namespace korvo::game
