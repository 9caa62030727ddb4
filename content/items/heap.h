#pragma once
// Dropping a heap of items into the bowl: copies of item templates, scaled up
// to a size a finger can tap, placed on a jittered grid that fills the bowl
// layer above layer (each layer as wide as the bowl at its height), turned at
// random, left to fall and settle under physics into a pile several layers deep.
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

/// Heap copies are this many times their templates' size: on a 540x960 screen
/// an item then spans about 40 px or more (content/items/match_layout.h frames the view).
inline constexpr float kHeapItemScale = 1.7f;
/// Spacing of the drop grid, world units: wider than any scaled item turned any
/// way, since items that start overlapping are thrown apart hard enough to leave the bowl.
inline constexpr float kHeapSpacing = 1.1f * kHeapItemScale;

/// count points inside the bowl, the lowest layer first.
std::vector<glm::vec3> HeapDropPoints(int count, Random& random, const BowlShape& shape = {});

/// count copies of the templates (taken in turn, scaled by kHeapItemScale) at the drop points, under
/// parent (null: top level of the active scene). Missing templates are skipped.
std::vector<GameObject*> DropHeap(std::span<GameObject* const> templates, int count, Transform* parent,
                                  Random& random, const BowlShape& shape = {});

}  // namespace korvo::content
