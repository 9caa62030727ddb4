// Sweets: lathed bakes and confectionery with icing, sprinkles and wrappers.
#include <cmath>
#include <vector>

#include "content/items/item_shapes.h"
#include "content/items/shape_parts.h"
#include "engine/render/mesh_builders.h"

namespace korvo::content::shapes {
namespace {

constexpr Color kCherryRed{0.86f, 0.06f, 0.14f, 1.0f};

/// Short sprinkles laid on a surface of revolution: a ring of points at a height and radius.
void Sprinkles(std::vector<MeshPart>& parts, float radius, float y, int count, int firstPaint, int paints) {
  auto sprinkle = meshes::Capsule(0.014f, 0.07f, 6, 2);
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
    // Odd sprinkles sit further in, which makes two staggered rings: a radius of 0.2 gives 0.2 and
    // 0.16.
    const float r = radius * (i % 2 == 0 ? 1.0f : 0.8f);
    // The turn about x is applied first and lays the sprinkle flat; the turn about y then points
    // it 37 degrees on from the one before. Paints cycle from firstPaint, so with 3 and two paints
    // sprinkle 5 gets paint 4. The number of paints must not be zero.
    parts.push_back({sprinkle,
                     Place({r * std::cos(a), y, r * std::sin(a)}, {90.0f, 37.0f * static_cast<float>(i), 0}),
                     firstPaint + i % paints});
  }
}

}  // namespace

// The last number of each part is its paint, an index into the colour list at the end of the
// shape: 0 frosting, 1 paper, 2 cherry, 3 and 4 sprinkles. Reordering that list recolours the
// parts. The other sweets follow the same scheme.
ItemShape Cupcake() {
  // Profile points are radius and height. They run from the axis at the bottom, out and up, and
  // back to the axis, which closes the solid.
  const glm::vec2 wrapper[] = {{0.0f, -0.3f}, {0.21f, -0.3f}, {0.29f, 0.0f}, {0.0f, 0.0f}};
  // The frosting starts 0.01 below the paper's rim and a little wider than it, so no gap shows
  // between them. It ends at 0.4, and the cherry, whose underside is at 0.38, sits slightly sunk
  // into it.
  const glm::vec2 frosting[] = {{0.0f, -0.01f}, {0.3f, -0.01f}, {0.32f, 0.05f}, {0.28f, 0.1f},
                                {0.23f, 0.12f}, {0.25f, 0.17f}, {0.2f, 0.22f},  {0.14f, 0.24f},
                                {0.15f, 0.28f}, {0.08f, 0.33f}, {0.03f, 0.38f}, {0.0f, 0.4f}};
  std::vector<MeshPart> parts = {{Faceted(*meshes::Lathe(wrapper, 14)), Place({}), 1},  // pleated paper
                                 {meshes::Lathe(frosting, 24), Place({}), 0},
                                 {meshes::Sphere(0.07f, 12, 8), Place({0, 0.45f, 0}), 2}};
  Sprinkles(parts, 0.2f, 0.15f, 8, 3, 2);
  // The hull follows the paper cup and the ball the frosting: 0.14 + 0.26 = 0.4, the frosting's
  // tip.
  return {CombineMeshes(parts, "Cupcake"),
          Collider({ColliderPart::Hull(FrustumPoints(0.21f, -0.3f, 0.3f, 0.02f)),
                    ColliderPart::Ball(0.26f, {0, 0.14f, 0})}),
          {15.0f, 0.0f},
          {{1.0f, 0.62f, 0.78f, 1.0f},
           {0.22f, 0.62f, 0.92f, 1.0f},
           kCherryRed,
           {1.0f, 0.95f, 0.3f, 1.0f},
           {0.4f, 0.85f, 0.45f, 1.0f}}};
}

ItemShape IceCream() {
  const glm::vec2 cone[] = {{0.0f, -0.43f}, {0.19f, 0.05f}, {0.2f, 0.08f}, {0.0f, 0.08f}};
  // The scoop's underside is at -0.03, inside the cone, whose rim is at 0.08. The torus at 0.07
  // covers the line where they meet.
  auto mesh = CombineMeshes({{Faceted(*meshes::Lathe(cone, 10)), Place({}), 1},
                             {meshes::Sphere(0.22f, 24, 16), Place({0, 0.19f, 0}), 0},
                             {meshes::Torus(0.18f, 0.05f, 24, 10), Place({0, 0.07f, 0}), 0},
                             {meshes::Sphere(0.05f, 10, 6), Place({0.02f, 0.42f, 0}), 2}},
                            "IceCream");
  std::vector<glm::vec3> conePoints = FrustumPoints(0.2f, 0.06f, 0.2f, 0.06f, 6);
  conePoints.resize(6);
  conePoints.push_back({0, -0.43f, 0});
  return {mesh,
          Collider({ColliderPart::Ball(0.22f, {0, 0.19f, 0}), ColliderPart::Hull(conePoints)}),
          {15.0f, 0.0f},
          {{0.62f, 0.92f, 0.74f, 1.0f}, {0.86f, 0.60f, 0.30f, 1.0f}, kCherryRed}};
}

ItemShape Lollipop() {
  // A candy disc facing z with a red spiral on both faces, on a white stick.
  std::vector<glm::vec3> spiral[2];
  for (int i = 0; i <= 60; ++i) {
    const float t = static_cast<float>(i) / 60.0f;
    // Two and a half turns, while the radius grows from 0.03 to 0.215: the windings lie about
    // 0.074 apart and stay inside the disc's 0.24.
    const float a = t * 2.5f * 2.0f * kPi;
    const float r = glm::mix(0.03f, 0.215f, t);
    // The disc's faces are at z = 0.04 either way, so a stripe centred at 0.045 with radius 0.022
    // is partly sunk and stands 0.027 proud.
    for (int side = 0; side < 2; ++side)
      spiral[side].push_back({r * std::cos(a), 0.14f + r * std::sin(a), side == 0 ? -0.045f : 0.045f});
  }
  const float stripe[] = {0.022f};
  // The stick starts at y = 0, inside the disc, whose lower edge is at -0.1, so its top end is
  // hidden.
  const glm::vec3 stick[] = {{0, 0.0f, 0}, {0, -0.42f, 0}};
  const float stickRadius[] = {0.024f};
  // The 90 degree turn about x swings the cylinder's axis from y to z, so that its flat faces
  // carry the spirals.
  auto mesh = CombineMeshes({{meshes::Cylinder(0.24f, 0.08f, 32), Place({0, 0.14f, 0}, {90, 0, 0}), 0},
                             {meshes::Tube(spiral[0], stripe, 6), Place({}), 1},
                             {meshes::Tube(spiral[1], stripe, 6), Place({}), 1},
                             {meshes::Tube(stick, stickRadius, 8), Place({}), 2}},
                            "Lollipop");
  return {mesh,
          Collider({ColliderPart::Box({0.44f, 0.44f, 0.11f}, {0, 0.14f, 0}),
                    ColliderPart::Capsule(0.03f, 0.3f, 1, {0, -0.26f, 0})}),
          {0.0f, 0.0f},
          {{1.0f, 0.96f, 0.94f, 1.0f}, {0.92f, 0.10f, 0.32f, 1.0f}, {0.96f, 0.95f, 0.90f, 1.0f}}};
}

ItemShape Candy() {
  // A round sweet with its wrapper twisted into crinkled fans at both ends.
  std::vector<MeshPart> parts = {{meshes::Sphere(1.0f, 24, 14), Place({}, {}, {0.2f, 0.15f, 0.15f}), 0}};
  auto fan = Faceted(*meshes::Cone(0.15f, 0.2f, 7));
  // A turn of +90 about z swings the fan's +y to -x, back towards the sweet; -90 does the same
  // from the other end, so the pair mirror each other. The scale of 0.55 flattens them in z.
  parts.push_back({fan, Place({0.3f, 0, 0}, {0, 0, 90}, {1.0f, 1.0f, 0.55f}), 1});
  parts.push_back({fan, Place({-0.3f, 0, 0}, {0, 0, -90}, {1.0f, 1.0f, 0.55f}), 1});
  // The root gives the sweet's own radius at x, where 0.04 is its half length 0.2 squared: 0.15 at
  // the middle and about 0.13 at x = 0.1. The torus is scaled before it is turned, so the 0.3
  // narrows the stripe along the sweet. An x beyond 0.2 would put a negative number under the
  // root.
  for (float x : {-0.1f, 0.0f, 0.1f})  // white stripes round the sweet
    parts.push_back({meshes::Torus(1.0f, 0.06f, 24, 6),
                     Place({x, 0, 0}, {0, 0, 90},
                           glm::vec3(0.15f * std::sqrt(1.0f - x * x / 0.04f), 0.3f,
                                     0.15f * std::sqrt(1.0f - x * x / 0.04f))),
                     2});
  // Thin boxes follow the flattened fans, so the ends collide as well as the round middle.
  return {CombineMeshes(parts, "Candy"),
          Collider({ColliderPart::Capsule(0.15f, 0.42f, 0),
                    ColliderPart::Box({0.13f, 0.22f, 0.12f}, {0.33f, 0, 0}),
                    ColliderPart::Box({0.13f, 0.22f, 0.12f}, {-0.33f, 0, 0})}),
          {25.0f, 0.0f},
          {{0.16f, 0.46f, 0.98f, 1.0f}, {0.58f, 0.80f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
}

ItemShape Cookie() {
  const glm::vec2 profile[] = {{0.0f, -0.07f}, {0.3f, -0.07f}, {0.35f, -0.04f}, {0.36f, 0.0f},
                               {0.35f, 0.04f}, {0.3f, 0.07f},  {0.0f, 0.07f}};
  std::vector<MeshPart> parts = {{meshes::Lathe(profile, 28), Place({}), 0}};
  auto chip = Faceted(*meshes::Sphere(0.045f, 6, 4));
  const glm::vec2 spots[] = {{0.0f, 0.0f},   {0.17f, 0.08f},  {-0.15f, 0.13f}, {0.05f, -0.2f},
                             {-0.2f, -0.1f}, {0.22f, -0.13f}, {-0.04f, 0.24f}};
  // Seven spots on two faces make 14 chips. Each is centred on the face, so half of it is sunk in
  // the dough. The underside mirrors x as if the cookie were turned over: (0.17, 0.08) comes out
  // at x = -0.17, z = 0.08.
  for (size_t i = 0; i < std::size(spots); ++i)
    for (float side : {-1.0f, 1.0f})
      parts.push_back({chip, Place({spots[i].x * side, 0.07f * side, spots[i].y}, {}, {1, 0.6f, 1}), 1});
  return {CombineMeshes(parts, "Cookie"),
          Collider({ColliderPart::Hull(FrustumPoints(0.35f, -0.07f, 0.35f, 0.07f))}),
          {55.0f, 0.0f},
          {{0.86f, 0.62f, 0.34f, 1.0f}, {0.30f, 0.16f, 0.08f, 1.0f}}};
}

ItemShape IcedDonut() {
  // Pink icing over the top half of a golden ring, with coloured sprinkles.
  std::vector<glm::vec2> icing;
  for (int i = 0; i <= 14; ++i) {
    // The arc runs up the outer side, over the top and down the inner side, 15 degrees past the
    // middle at both ends. Step 7 is the crest at (0.24, 0.128). Its radius of 0.128 against the
    // dough's 0.12 keeps the icing 0.008 clear of the ring.
    const float a = glm::radians(glm::mix(-15.0f, 195.0f, static_cast<float>(i) / 14.0f));
    icing.push_back({0.24f + 0.128f * std::cos(a), 0.128f * std::sin(a)});
  }
  std::vector<MeshPart> parts = {{meshes::Torus(0.24f, 0.12f, 32, 14), Place({}), 1},
                                 {meshes::Lathe(icing, 32, "Icing"), Place({}), 0}};
  // The two rings, at radii 0.27 and 0.216, lie on either side of the crest at 0.24, where the
  // icing is about 0.125 high.
  Sprinkles(parts, 0.27f, 0.125f, 14, 2, 3);
  // A hull is convex, so it fills the hole: other items rest across it instead of dropping in.
  return {CombineMeshes(parts, "IcedDonut"),
          Collider({ColliderPart::Hull(FrustumPoints(0.36f, -0.12f, 0.36f, 0.13f))}),
          {55.0f, 0.0f},
          {{1.0f, 0.42f, 0.68f, 1.0f},
           {0.88f, 0.62f, 0.30f, 1.0f},
           {1.0f, 1.0f, 1.0f, 1.0f},
           {1.0f, 0.9f, 0.2f, 1.0f},
           {0.3f, 0.6f, 1.0f, 1.0f}}};
}

}  // namespace korvo::content::shapes
