#pragma once
// The procedural shapes of the item kinds, each about kItemSize across, with
// a collider that fits it and the view its picture is drawn from.
#include <memory>

#include "content/items/item_kind.h"
#include "content/items/item_picture.h"

namespace korvo::content::shapes {

struct ItemShape {
  std::shared_ptr<Mesh> mesh;
  ItemCollider collider;
  PictureView pictureView;
};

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
