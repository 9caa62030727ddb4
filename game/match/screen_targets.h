#pragma once
// Where a finger can touch: the screen point of the topmost object of
// a kind that a ray from the camera really reaches, and the centre of a UI
// button. Screen pixels, origin bottom-left.
#include <glm/glm.hpp>
#include <optional>
#include <span>

namespace korvo {
class Camera;
class Transform;
}  // namespace korvo

namespace korvo::game {

class MatchObject;

struct ScreenTarget {
  MatchObject* object = nullptr;
  glm::vec2 screenPoint{0.0f};
};

/// The highest object of the kind that a ray from the camera reaches first,
/// through its centre or a point near it (so it can be tapped there), or none.
std::optional<ScreenTarget> TopmostVisible(std::span<MatchObject* const> objects, int kind,
                                           const Camera& camera);

/// How many objects of the kind a ray from the camera reaches, counting up to `atMost`.
int CountReachable(std::span<MatchObject* const> objects, int kind, const Camera& camera, int atMost);

/// The screen point of a UI element's centre; none when it is not on a canvas.
std::optional<glm::vec2> ScreenCentre(const Transform& uiElement);

}  // namespace korvo::game
