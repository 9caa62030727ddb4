#pragma once
// The procedural shapes of the item kinds, each about kItemSize across, with
// a collider that fits it and the view its picture is drawn from.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/items/item_kind.h"
#include "content/items/item_picture.h"

namespace korvo::content::shapes {

struct ItemShape {
  std::shared_ptr<Mesh> mesh;
  ItemCollider collider;
  PictureView pictureView;
};

/// For each of 26 directions (the axes, the diagonals of the axis planes and
/// the cube's corners) the point that lies farthest along it: a hull of at
/// most 26 points with the same extent along each of those directions, so an
/// item rests on the same faces at the same height.
std::vector<glm::vec3> ExtremePoints(const std::vector<glm::vec3>& points);

ItemShape Heart();
ItemShape Star();
ItemShape Drop();
ItemShape Cube();
ItemShape Ball();
ItemShape Cone();
ItemShape Donut();
ItemShape Pill();
ItemShape Barrel();
ItemShape Moon();
ItemShape Snowman();
ItemShape Dumbbell();

}  // namespace korvo::content::shapes
