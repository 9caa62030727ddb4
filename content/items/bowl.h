#pragma once
// The bowl the heap lies in: an oval dish with a flat floor at y = 0 and walls
// leaning outwards, deep enough to hold a pile several layers high, sized for
// the match camera (match_layout.h).
// Its colliders are static: a floor slab and a ring of wall slabs that reach
// guardHeight above the visible rim (unseen, so that items dropped from high
// up or knocked about stay in). The wall slabs are on the ignore-raycast
// layer: picking rays pass them.
#include <glm/glm.hpp>
#include <vector>

namespace korvo {
class GameObject;
class Scene;
}  // namespace korvo

namespace korvo::content {

struct BowlShape {
  glm::vec2 floorRadii{2.0f, 2.7f};  // half axes (x, z) of the flat floor, world units
  float wallRise = 2.2f;             // rim height above the floor
  float wallSpread = 2.2f;           // how far the rim's inner edge stands outside the floor's edge
  float rimWidth = 0.3f;
  float guardHeight = 6.0f;  // unseen wall above the rim: a tall pile stays in
  int wallSegments = 24;     // collider slabs round the wall (8..64)
};

/// The shape with every size brought into a buildable range (non-finite sizes take the defaults).
BowlShape ClampBowlShape(const BowlShape& shape);

/// The bowl's root at the origin; scene null builds an inactive template tree.
GameObject* BuildBowl(Scene* scene = nullptr, const BowlShape& shape = {});

/// True for a point above the floor and inside the oval of the rim's inner edge.
bool IsInsideBowl(const glm::vec3& point, const BowlShape& shape = {});

}  // namespace korvo::content
