#pragma once
// Dropping a heap of items into the bowl: copies of item templates placed on
// a jittered grid over the floor, layer above layer, turned at random, left
// to fall and settle under physics.
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "content/items/bowl.h"

namespace korvo {
class GameObject;
class Random;
class Transform;
}  // namespace korvo

namespace korvo::content {

/// Spacing of the drop grid, world units: wider than any item turned any way,
/// since items that start overlapping are thrown apart hard enough to leave the bowl.
inline constexpr float kHeapSpacing = 1.1f;

/// count points over the bowl's floor, the lowest layer first.
std::vector<glm::vec3> HeapDropPoints(int count, Random& random, const BowlShape& shape = {});

/// count copies of the templates (taken in turn) at the drop points, under
/// parent (null: top level of the active scene). Missing templates are skipped.
std::vector<GameObject*> DropHeap(std::span<GameObject* const> templates, int count, Transform* parent,
                                  Random& random, const BowlShape& shape = {});

}  // namespace korvo::content
