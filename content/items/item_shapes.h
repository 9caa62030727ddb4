#pragma once
// The procedural shapes of the item kinds, each about kItemSize across, with
// a collider that fits it, the view its picture is drawn from and, for kinds
// of several colours, its palette (the parts' uvs point at its cells).
#include <memory>
#include <vector>

#include "content/items/item_kind.h"
#include "content/items/item_picture.h"

namespace korvo::content::shapes {

struct ItemShape {
  std::shared_ptr<Mesh> mesh;
  ItemCollider collider;
  PictureView pictureView;
  std::vector<Color> palette;  // empty: one colour, given by the kind
};

// The first kinds: primitives in one colour each.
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

// Fruit and vegetables (food_shapes.cpp).
ItemShape RedApple();
ItemShape Banana();
ItemShape Cherries();
ItemShape Strawberry();
ItemShape Carrot();
ItemShape Mushroom();
ItemShape Pear();
ItemShape Lemon();
ItemShape Watermelon();

// Sweets (sweet_shapes.cpp).
ItemShape Cupcake();
ItemShape IceCream();
ItemShape Lollipop();
ItemShape Candy();
ItemShape Cookie();
ItemShape IcedDonut();

// Things and toys (thing_shapes.cpp).
ItemShape Teacup();
ItemShape Mug();
ItemShape RubberDuck();
ItemShape SoccerBall();
ItemShape Basketball();
ItemShape Dice();
ItemShape GiftBox();
ItemShape Crown();
ItemShape Gem();
ItemShape Key();
ItemShape Bell();
ItemShape LightBulb();
ItemShape Pencil();
ItemShape TeddyHead();
ItemShape Fish();
ItemShape Cactus();

}  // namespace korvo::content::shapes
