#pragma once
// The look of the slot tray: a backing strip with a round well per slot, the
// slots in a row left to right (+x), and a trigger volume over the whole
// tray. The tray faces -z (towards a camera looking along +z, see
// MatchTrayPose); each slot leans its top towards the camera so that the
// camera sees a little of the top of what rests in it. Objects rest at each slot's object parent.
#include <vector>

namespace korvo {
class BoxCollider;
class GameObject;
class Scene;
class Transform;
}  // namespace korvo

namespace korvo::content {

/// Distance between neighbouring slot centres, world units.
inline constexpr float kSlotSpacing = 1.05f;
/// How far each slot leans its top towards the camera, degrees about its x axis.
inline constexpr float kSlotTiltDegrees = 30.0f;

struct TraySlotVisual {
  GameObject* slot = nullptr;
  Transform* objectParent = nullptr;  // the point objects rest at
};

struct TrayVisual {
  GameObject* root = nullptr;
  std::vector<TraySlotVisual> slots;  // left to right
  BoxCollider* trigger = nullptr;     // on the root, covers the tray
};

/// Width of the backing strip of a tray with this many slots.
float TrayWidth(int slotCount);

/// Builds the tray at the origin (use MatchTrayPose to place it). slotCount is
/// clamped to 1..16. scene null builds an inactive template tree.
TrayVisual BuildTrayVisual(int slotCount = 7, Scene* scene = nullptr);

}  // namespace korvo::content
