#pragma once
// A box with a lid on a hinge along its back top edge (+z side), shared by
// the merge box and the demo scene. The origin is the body's centre; the
// hinge object ("Hinge") turns about its x axis: 0 degrees is shut,
// kLidOpenDegrees stands the lid up behind the box.
#include <glm/glm.hpp>
#include <initializer_list>

#include "engine/render/animation_clip.h"
#include "engine/render/color.h"

namespace korvo {
class GameObject;
class Scene;
class Transform;
}  // namespace korvo

namespace korvo::content {

inline constexpr const char* kLidHingePath = "Hinge";
inline constexpr float kLidOpenDegrees = 100.0f;

struct LidBoxLook {
  glm::vec3 size{0.9f, 0.5f, 0.9f};  // body, world units
  float lidThickness = 0.08f;
  Color bodyColor{0.78f, 0.52f, 0.30f, 1.0f};
  Color lidColor{0.62f, 0.38f, 0.22f, 1.0f};
  Color insideColor{0.24f, 0.14f, 0.08f, 1.0f};  // the opening on top, hidden by the shut lid
};

struct LidBox {
  GameObject* root = nullptr;  // the body
  Transform* hinge = nullptr;
};

/// Builds the box with its lid shut; scene null builds an inactive template tree.
LidBox BuildLidBox(const LidBoxLook& look, Scene* scene, Transform* parent);

/// A curve for the hinge through the given (seconds, lid angle in degrees) keys.
AnimationCurve LidCurve(std::initializer_list<glm::vec2> timesAndAngles);

}  // namespace korvo::content
