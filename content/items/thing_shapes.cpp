// Things and toys: cups, balls, boxes and trinkets.
#include <cmath>
#include <vector>

#include "content/items/item_shapes.h"
#include "content/items/shape_parts.h"
#include "engine/render/mesh_builders.h"

namespace korvo::content::shapes {
namespace {

// Shared by the soccer ball, the dice, the teddy and the fish, so a change here recolours dark
// details on all four.
constexpr Color kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color kGold{1.0f, 0.76f, 0.12f, 1.0f};

/// A ring handle standing on the cup's side, in the xy plane.
MeshPart Handle(float x, float radius, float thickness, int paint) {
  // The torus lies flat around y, so 90 degrees about x stands it up. The centre x has to sit a
  // little outside the wall: for the teacup the ring's near side is at 0.33 - 0.08 = 0.25, between
  // the inner (0.23) and outer (0.267) wall at that height, so it neither hangs loose nor shows
  // inside the cup.
  return {meshes::Torus(radius, thickness, 20, 8), Place({x, 0.0f, 0.0f}, {90, 0, 0}), paint};
}

/// A flattened ball lying on a surface facing `normal`.
std::shared_ptr<Mesh> Dot(float radius, float flatness = 0.35f) {
  // Squashed along y, and no normal is applied here: the caller has to turn the y axis outwards,
  // as Dice does through Scatter and Crown through Facing.
  return CombineMeshes({{meshes::Sphere(radius, 10, 6), Place({}, {}, {1, flatness, 1})}}, "Dot");
}

}  // namespace

// In this and the other shapes the last number of a mesh part is an index into the colour list at
// the end of the return value, so reordering that list repaints the parts.
ItemShape Teacup() {
  // The outline starts on the axis, climbs the outer wall, crosses the lip and comes back down the
  // inner wall to the axis. That gives the cup a real hollow and a floor 0.06 thick at the centre
  // (-0.19 to -0.13).
  const glm::vec2 cup[] = {{0.0f, -0.19f}, {0.14f, -0.19f}, {0.24f, -0.08f}, {0.3f, 0.1f},  {0.31f, 0.14f},
                           {0.28f, 0.14f}, {0.26f, 0.06f},  {0.18f, -0.1f},  {0.0f, -0.13f}};
  const glm::vec2 saucer[] = {{0.0f, -0.26f}, {0.3f, -0.25f}, {0.4f, -0.2f}, {0.38f, -0.19f}, {0.0f, -0.2f}};
  // The drink's disc has radius 0.265 where the inner wall is about 0.2625, so its edge is buried
  // in the wall and leaves no gap. If the disc is raised or lowered, its radius must follow the
  // slope.
  auto mesh = CombineMeshes({{meshes::Lathe(cup, 28), Place({}), 0},
                             {meshes::Lathe(saucer, 28), Place({}), 1},
                             {meshes::Cylinder(0.265f, 0.01f, 28), Place({0, 0.07f, 0}), 2},
                             {meshes::Torus(0.295f, 0.016f, 28, 6), Place({0, 0.14f, 0}), 3},
                             Handle(0.33f, 0.08f, 0.022f, 0)},
                            "Teacup");
  // The hull fills the cup's hollow, so nothing can settle inside it. The box spans x 0.29 to
  // 0.43, the part of the handle that stands clear of the wall.
  ItemCollider collider = Collider({ColliderPart::Hull(FrustumPoints(0.14f, -0.2f, 0.31f, 0.14f)),
                                    ColliderPart::Box({0.14f, 0.2f, 0.05f}, {0.36f, 0, 0})});
  // RoundPrism yields several parts, so they are appended one by one. This one spans y -0.255 to
  // -0.195, the height of the saucer.
  for (const ColliderPart& part : RoundPrism(0.4f, 0.06f, 2, {0, -0.225f, 0})) collider.parts.push_back(part);
  return {mesh,
          collider,
          {30.0f, 0.0f},
          {{0.98f, 0.97f, 0.94f, 1.0f}, {0.98f, 0.80f, 0.85f, 1.0f}, {0.55f, 0.32f, 0.14f, 1.0f}, kGold}};
}

ItemShape Mug() {
  const glm::vec2 body[] = {{0.0f, -0.33f}, {0.23f, -0.33f}, {0.25f, -0.31f}, {0.25f, 0.33f},
                            {0.22f, 0.33f}, {0.22f, -0.26f}, {0.0f, -0.26f}};
  // The handle ring is centred on the wall, so half of it runs through the hollow. It stays hidden
  // because its top, 0.13 + 0.04 = 0.17, is below the fill disc at 0.24; lowering the disc that
  // far would reveal it. The coloured band has radius 0.252 against the wall's 0.25 so that the
  // two surfaces do not flicker.
  auto mesh = CombineMeshes({{meshes::Lathe(body, 28), Place({}), 0},
                             {meshes::Cylinder(0.222f, 0.01f, 28), Place({0, 0.24f, 0}), 2},
                             {meshes::Torus(0.13f, 0.04f, 20, 8), Place({0.25f, 0.0f, 0.0f}, {90, 0, 0}), 0},
                             {meshes::Cylinder(0.252f, 0.1f, 28), Place({0, 0.05f, 0}), 1}},
                            "Mug");
  return {mesh,
          [] {
            // The prism's parts become the collider's list, to which the handle box is added. The
            // box is 0.34 high, twice the handle ring's outer radius of 0.17.
            ItemCollider collider{RoundPrism(0.25f, 0.66f, 2)};
            collider.parts.push_back(ColliderPart::Box({0.17f, 0.34f, 0.08f}, {0.33f, 0, 0}));
            return collider;
          }(),
          {25.0f, 20.0f},
          {{0.14f, 0.26f, 0.62f, 1.0f}, {0.98f, 0.98f, 0.96f, 1.0f}, {0.40f, 0.22f, 0.10f, 1.0f}}};
}

ItemShape RubberDuck() {
  auto ball = meshes::Sphere(1.0f, 24, 16);
  // One unit ball is reused with different scales, which act as half-sizes: the body reaches 0.3
  // either way along x. The wings are a single ball with a half-depth of 0.25 against the body's
  // 0.24, so it breaks through both flanks at once.
  std::vector<MeshPart> parts = {
      {ball, Place({-0.03f, -0.1f, 0}, {}, {0.3f, 0.2f, 0.24f}), 0},
      {ball, Place({0.14f, 0.16f, 0}, {}, glm::vec3(0.16f)), 0},
      {ball, Place({0.31f, 0.12f, 0}, {0, 0, -8}, {0.1f, 0.035f, 0.075f}), 1},
      {Faceted(*meshes::Cone(0.09f, 0.16f, 8)), Place({-0.31f, 0.0f, 0}, {0, 0, 50}), 0},
      {ball, Place({-0.05f, -0.05f, 0}, {0, 0, -15}, {0.16f, 0.09f, 0.25f}), 0},  // wings
  };
  // The eyes' centres are about 0.141 from the head's centre. With radius 0.028 they reach 0.169,
  // just past the head's 0.16; moved inwards by 0.01 they would vanish.
  for (float side : {-1.0f, 1.0f})
    parts.push_back({ball, Place({0.22f, 0.22f, 0.1f * side}, {}, glm::vec3(0.028f)), 2});
  // The capsule's second number is its whole length, caps included, and the third picks the axis
  // (0 is x). It spans x -0.33 to 0.27, exactly the drawn body. Beak, tail and wings get no part
  // of their own.
  return {CombineMeshes(parts, "RubberDuck"),
          Collider({ColliderPart::Capsule(0.2f, 0.6f, 0, {-0.03f, -0.1f, 0}),
                    ColliderPart::Ball(0.16f, {0.14f, 0.16f, 0})}),
          {10.0f, 35.0f},
          {{1.0f, 0.86f, 0.10f, 1.0f}, {1.0f, 0.45f, 0.05f, 1.0f}, kInk}};
}

ItemShape SoccerBall() {
  // Black pentagons at the twelve corners of an icosahedron on a white ball.
  std::vector<MeshPart> parts = {{meshes::Sphere(0.37f, 28, 18), Place({}), 0}};
  // The golden ratio, about 1.618, which makes the twelve corners below evenly spaced.
  const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<glm::vec3> corners;
  // Two signs for a and two for b give four rounds, and each round adds the three cyclic orders of
  // (0, a, b): twelve corners in all.
  for (float a : {-1.0f, 1.0f})
    for (float b : {-phi, phi}) {
      // Normalised so that a corner can serve both as a direction and, once scaled, as a position:
      // (0, 1, 1.618) becomes about (0, 0.526, 0.851).
      corners.push_back(glm::normalize(glm::vec3(0, a, b)));
      corners.push_back(glm::normalize(glm::vec3(a, b, 0)));
      corners.push_back(glm::normalize(glm::vec3(b, 0, a)));
    }
  std::vector<glm::vec3> points;
  // At 0.362 a patch 0.03 thick has its top at 0.377, above the ball's 0.37. Its underside is at
  // 0.347, where the patch's corners are sqrt(0.347² + 0.12²) = 0.367 from the centre, still
  // inside the ball, so no gap shows under them.
  for (const glm::vec3& c : corners) points.push_back(c * 0.362f);
  // Points and directions are matched by index, so both lists must keep the same order and length.
  Scatter(parts, Faceted(*meshes::Cylinder(0.12f, 0.03f, 5)), points, corners, 1);
  return {CombineMeshes(parts, "SoccerBall"),
          Collider({ColliderPart::Ball(0.37f)}),
          {15.0f, 10.0f},
          {{0.97f, 0.97f, 0.97f, 1.0f}, kInk}};
}

ItemShape Basketball() {
  std::vector<MeshPart> parts = {{meshes::Sphere(0.37f, 28, 18), Place({}), 0}};
  // The ring's centre line runs almost on the ball's surface, so about half of its tube stands out
  // as a raised seam. The same mesh serves the three great circles, one in each coordinate plane.
  auto seam = meshes::Torus(0.371f, 0.013f, 40, 6);
  parts.push_back({seam, Place({}), 1});
  parts.push_back({seam, Place({}, {90, 0, 0}), 1});
  parts.push_back({seam, Place({}, {0, 0, 90}), 1});
  // The two curved seams: smaller circles either side.
  auto curve = meshes::Torus(0.26f, 0.013f, 36, 6);
  // Offset and radius belong together: sqrt(0.265² + 0.26²) is about 0.371, the radius of the
  // large seams, so these circles also lie on the surface. Change one and the other must be worked
  // out again.
  for (float side : {-1.0f, 1.0f}) parts.push_back({curve, Place({0.265f * side, 0, 0}, {0, 0, 90}), 1});
  return {CombineMeshes(parts, "Basketball"),
          Collider({ColliderPart::Ball(0.37f)}),
          {20.0f, 30.0f},
          {{0.92f, 0.42f, 0.08f, 1.0f}, {0.12f, 0.07f, 0.04f, 1.0f}}};
}

ItemShape Dice() {
  // The cube, the distance of the pips from the centre and the collider all use this. The 0.19
  // grid step and the pip radii do not, and need adjusting by hand if the side changes.
  constexpr float kSide = 0.66f;
  std::vector<MeshPart> parts = {{meshes::Box(glm::vec3(kSide)), Place({}), 0}};
  // Pips on a face's 3x3 grid; opposite faces add up to seven.
  const int layouts[7][9] = {{},
                             {0, 0, 0, 0, 1, 0, 0, 0, 0},
                             {1, 0, 0, 0, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 1, 0, 0, 0, 1},
                             {1, 0, 1, 0, 0, 0, 1, 0, 1},
                             {1, 0, 1, 0, 1, 0, 1, 0, 1},
                             {1, 1, 1, 0, 0, 0, 1, 1, 1}};
  // u and v are the two directions in which the 3x3 grid is laid out on a face. The faces are
  // listed in opposite pairs, 1 and 6, 3 and 4, 2 and 5, and pips also indexes the layout table,
  // whose row 0 is an empty filler.
  const struct {
    glm::vec3 normal, u, v;
    int pips;
  } faces[] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 6},
               {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 4},
               {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 2}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 5}};
  auto pip = Dot(0.06f, 0.3f);
  for (const auto& face : faces) {
    std::vector<glm::vec3> points, normals;
    for (int cell = 0; cell < 9; ++cell) {
      if (!layouts[face.pips][cell]) continue;
      // Column and row run from -1 to 1 around the middle of the face. Cell 5 is column 2 of row
      // 1, so du = 0.19 and dv = 0.
      const float du = 0.19f * static_cast<float>(cell % 3 - 1),
                  dv = 0.19f * static_cast<float>(cell / 3 - 1);
      // The pip's centre lies on the face itself, so half of it sinks in and the rest rises by
      // 0.06 * 0.3 = 0.018.
      points.push_back(face.normal * (kSide * 0.5f) + face.u * du + face.v * dv);
      normals.push_back(face.normal);
    }
    // The single pip is larger and takes paint 2, red, while the other faces use paint 1.
    // Scattering once per face is what allows a different mesh and paint here.
    Scatter(parts, face.pips == 1 ? Dot(0.085f, 0.3f) : pip, points, normals, face.pips == 1 ? 2 : 1);
  }
  return {CombineMeshes(parts, "Dice"),
          Collider({ColliderPart::Box(glm::vec3(kSide))}),
          {25.0f, 35.0f},
          {{0.98f, 0.98f, 0.96f, 1.0f}, kInk, {0.88f, 0.08f, 0.12f, 1.0f}}};
}

ItemShape GiftBox() {
  // Size and centre are shared by the box, the ribbons and the collider, so they stay in step. The
  // lid is at -0.08 + 0.24 = 0.16.
  const glm::vec3 size(0.64f, 0.48f, 0.64f);
  const glm::vec3 centre(0, -0.08f, 0);
  auto loop = meshes::Torus(0.085f, 0.03f, 20, 8);
  // The ribbons are 0.01 larger than the box overall, 0.005 on each side; with equal sizes their
  // faces would coincide with the box's and flicker.
  auto mesh = CombineMeshes({{meshes::Box(size), Place(centre), 0},
                             {meshes::Box({size.x + 0.01f, size.y + 0.01f, 0.1f}), Place(centre), 1},
                             {meshes::Box({0.1f, size.y + 0.01f, size.z + 0.01f}), Place(centre), 1},
                             {loop, Place({-0.08f, 0.23f, 0}, {90, 0, 30}, {1, 1, 0.8f}), 1},
                             {loop, Place({0.08f, 0.23f, 0}, {90, 0, -30}, {1, 1, 0.8f}), 1},
                             {meshes::Sphere(0.045f), Place({0, 0.175f, 0}), 1}},
                            "GiftBox");
  // The bow's collider box starts at 0.23 - 0.07 = 0.16, exactly on the lid.
  return {
      mesh,
      Collider({ColliderPart::Box(size, centre), ColliderPart::Box({0.34f, 0.14f, 0.08f}, {0, 0.23f, 0})}),
      {25.0f, 30.0f},
      {{0.58f, 0.22f, 0.82f, 1.0f}, {1.0f, 0.82f, 0.15f, 1.0f}}};
}

ItemShape Crown() {
  // This outline never touches the axis and ends on its first point, so it turns into a closed
  // ring with thickness rather than a solid.
  const glm::vec2 band[] = {
      {0.26f, -0.15f}, {0.31f, -0.15f}, {0.33f, 0.06f}, {0.28f, 0.06f}, {0.26f, -0.15f}};
  // A velvet cushion closes the band's base (see the collider below).
  std::vector<MeshPart> parts = {{meshes::Lathe(band, 32), Place({}), 0},
                                 {meshes::Cylinder(0.27f, 0.03f, 32), Place({0, -0.13f, 0}), 1}};
  auto spike = meshes::Cone(0.075f, 0.22f, 12);
  auto tip = meshes::Sphere(0.035f, 10, 6);
  auto gem = Dot(0.045f, 0.5f);
  // The collider loop further down repeats this count and angle for the tip balls, so the number
  // of spikes has to change in both places. The radius 0.305 is the middle of the band's upper
  // edge, 0.28 to 0.33, and the cones' bases meet that edge at 0.17 - 0.11 = 0.06.
  for (int i = 0; i < 5; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
    const glm::vec3 out(std::cos(a), 0, std::sin(a));
    parts.push_back({spike, Place(out * 0.305f + glm::vec3(0, 0.17f, 0)), 0});
    parts.push_back({tip, Place(out * 0.305f + glm::vec3(0, 0.29f, 0)), 0});
    // Half a step further, 36 degrees, which puts a gem midway between two spikes. At height
    // -0.045 the sloping band is 0.32 wide, so the gem sits right on its surface.
    const glm::vec3 side(std::cos(a + kPi / 5), 0, std::sin(a + kPi / 5));
    parts.push_back({gem, Facing(side * 0.32f + glm::vec3(0, -0.045f, 0), side), 1 + i % 2});
  }
  // The band as a ring of six walls closed by a thin plate under the cushion,
  // and a ball in each spike's tip. With the base open every tap point of a
  // crown lying open to the camera looks through its hollow, and copies nest
  // inside each other: the last crowns of a level could not be picked.
  ItemCollider walls;
  // Same height and thickness as the cushion. The square's corners reach 0.283 from the axis, so
  // they stay within the band.
  walls.parts.push_back(ColliderPart::Box({0.4f, 0.03f, 0.4f}, {0.0f, -0.13f, 0.0f}));
  // At distance 0.275, the walls' inner faces, a hexagon's side is about 0.318. Walls 0.34 long
  // therefore overlap their neighbours and leave no opening on the inside.
  for (int i = 0; i < 6; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / 6.0f;
    // The angle is negated because a positive turn about y carries +x towards -z, while these
    // positions run from +x towards +z. With the wrong sign the thin side would no longer face
    // outwards.
    walls.parts.push_back(
        ColliderPart::Box({0.05f, 0.25f, 0.34f}, {0.3f * std::cos(a), -0.025f, 0.3f * std::sin(a)})
            .Turned({0.0f, -glm::degrees(a), 0.0f}));
  }
  for (int i = 0; i < 5; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
    walls.parts.push_back(ColliderPart::Ball(0.05f, {0.305f * std::cos(a), 0.24f, 0.305f * std::sin(a)}));
  }
  return {CombineMeshes(parts, "Crown"),
          walls,
          {25.0f, 0.0f},
          {kGold, {0.9f, 0.1f, 0.2f, 1.0f}, {0.15f, 0.45f, 0.95f, 1.0f}}};
}

// The lathe has just eight steps, which gives the stone its facets. The collider comes from the
// same mesh: two rings of eight corners, the lower tip and the centre of the top. The profile is
// convex, so the hull matches the drawn shape; a notch in it would be bridged.
ItemShape Gem() {
  const glm::vec2 profile[] = {{0.0f, -0.36f}, {0.37f, 0.04f}, {0.27f, 0.17f}, {0.0f, 0.17f}};
  auto cut = meshes::Lathe(profile, 8);
  return {CombineMeshes({{Faceted(*cut), Place({}), 0}}, "Gem"),
          Collider({ColliderPart::Hull(DistinctPositions(*cut))}),
          {30.0f, 10.0f},
          {{0.15f, 0.85f, 0.92f, 1.0f}}};
}

// Parts overlap so that no seam opens: the shaft begins at x -0.11, inside the bow's outer edge at
// -0.05, and both teeth begin at z 0.025, inside the shaft's edge at 0.04.
ItemShape Key() {
  // Lies flat in the ground plane: a ring bow, a shaft and two teeth.
  auto mesh = CombineMeshes({{meshes::Ring(0.17f, 0.075f, 0.07f, 32), Place({-0.22f, 0, 0}, {90, 0, 0}), 0},
                             {meshes::Box({0.46f, 0.07f, 0.08f}), Place({0.12f, 0, 0}), 0},
                             {meshes::Box({0.06f, 0.07f, 0.13f}), Place({0.24f, 0, 0.09f}), 0},
                             {meshes::Box({0.06f, 0.07f, 0.1f}), Place({0.33f, 0, 0.075f}), 0}},
                            "Key");
  ItemCollider collider{RoundPrism(0.17f, 0.07f, 2, {-0.22f, 0, 0})};
  collider.parts.push_back(ColliderPart::Box({0.46f, 0.07f, 0.08f}, {0.12f, 0, 0}));
  // One box covers both teeth and the gap between them, x 0.21 to 0.37.
  collider.parts.push_back(ColliderPart::Box({0.16f, 0.07f, 0.12f}, {0.29f, 0, 0.08f}));
  return {mesh, collider, {65.0f, 0.0f}, {{0.86f, 0.58f, 0.18f, 1.0f}}};
}

ItemShape Bell() {
  // Starting on the axis closes the bell's underside, so the clapper is a ball half sunk in that
  // floor, with its lowest point at -0.37.
  const glm::vec2 profile[] = {{0.0f, -0.27f}, {0.32f, -0.27f}, {0.33f, -0.23f}, {0.27f, -0.17f},
                               {0.22f, 0.0f},  {0.2f, 0.12f},   {0.14f, 0.22f},  {0.0f, 0.25f}};
  auto mesh = CombineMeshes({{meshes::Lathe(profile, 28), Place({}), 0},
                             {meshes::Sphere(0.07f, 12, 8), Place({0, -0.3f, 0}), 1},
                             {meshes::Torus(0.06f, 0.022f, 16, 6), Place({0, 0.31f, 0}, {90, 0, 0}), 0},
                             {meshes::Torus(0.2f, 0.03f, 28, 8), Place({0, 0.09f, 0}), 2}},
                            "Bell");
  return {mesh,
          Collider({ColliderPart::Hull(FrustumPoints(0.33f, -0.27f, 0.16f, 0.25f)),
                    ColliderPart::Ball(0.07f, {0, -0.3f, 0}), ColliderPart::Ball(0.08f, {0, 0.31f, 0})}),
          {15.0f, 0.0f},
          {{0.98f, 0.72f, 0.10f, 1.0f}, {0.45f, 0.30f, 0.10f, 1.0f}, {0.85f, 0.1f, 0.15f, 1.0f}}};
}

ItemShape LightBulb() {
  // The glass is left open at the bottom, radius 0.1 at -0.12. The screw's top at -0.11 is
  // slightly wider there and closes it.
  const glm::vec2 glass[] = {{0.1f, -0.12f}, {0.12f, -0.05f}, {0.2f, 0.05f},  {0.25f, 0.15f},
                             {0.26f, 0.25f}, {0.22f, 0.35f},  {0.12f, 0.41f}, {0.0f, 0.42f}};
  std::vector<glm::vec2> screw = {{0.0f, -0.38f}, {0.06f, -0.38f}, {0.1f, -0.34f}};
  // Even steps take the wide radius and odd ones the narrow, which makes the thread: i = 3 gives
  // radius 0.1 at -0.31 + 0.09 = -0.22. The points must keep rising, since the outline is followed
  // in list order.
  for (int i = 0; i < 7; ++i)
    screw.push_back({i % 2 == 0 ? 0.115f : 0.1f, -0.31f + 0.03f * static_cast<float>(i)});
  screw.push_back({0.11f, -0.11f});
  screw.push_back({0.0f, -0.11f});
  auto mesh = CombineMeshes({{meshes::Lathe(glass, 28), Place({}), 0},
                             {meshes::Lathe(screw, 20), Place({}), 1},
                             {meshes::Sphere(0.04f, 10, 6), Place({0, -0.38f, 0}, {}, {1, 0.5f, 1}), 2}},
                            "LightBulb");
  return {mesh,
          Collider({ColliderPart::Ball(0.25f, {0, 0.18f, 0}),
                    ColliderPart::Capsule(0.11f, 0.34f, 1, {0, -0.21f, 0})}),
          {15.0f, 0.0f},
          {{1.0f, 0.95f, 0.55f, 1.0f}, {0.62f, 0.64f, 0.68f, 1.0f}, {0.2f, 0.2f, 0.22f, 1.0f}}};
}

ItemShape Pencil() {
  // Along x: eraser, metal band, hexagonal body, sharpened wood and lead.
  const glm::vec3 alongX(0, 0, -90);
  // The pieces run end to end with small overlaps: the body stops at 0.26, where the wood cone
  // starts. The lead's base is 0.024 wide at x 0.359, where the wood has narrowed to about 0.022,
  // so the lead covers it.
  auto mesh = CombineMeshes({{meshes::Cylinder(0.062f, 0.08f, 16), Place({-0.36f, 0, 0}, alongX), 1},
                             {meshes::Cylinder(0.072f, 0.07f, 16), Place({-0.29f, 0, 0}, alongX), 2},
                             {Faceted(*meshes::Cylinder(0.075f, 0.52f, 6)), Place({0.0f, 0, 0}, alongX), 0},
                             {Faceted(*meshes::Cone(0.075f, 0.14f, 6)), Place({0.33f, 0, 0}, alongX), 3},
                             {meshes::Cone(0.024f, 0.046f, 8), Place({0.382f, 0, 0}, alongX), 4}},
                            "Pencil");
  // Two boxes turned 45 degrees about the length: eight flats, so that it lies still.
  const ColliderPart length = ColliderPart::Box({0.66f, 0.125f, 0.125f}, {-0.07f, 0, 0});
  // The boxes run from -0.40 to 0.26, the eraser to the end of the body, and the capsule covers
  // the point from 0.24 to 0.40.
  return {mesh,
          Collider({length, length.Turned({45.0f, 0.0f, 0.0f}),
                    ColliderPart::Capsule(0.04f, 0.16f, 0, {0.32f, 0, 0})}),
          {50.0f, 0.0f},
          {{1.0f, 0.74f, 0.08f, 1.0f},
           {1.0f, 0.55f, 0.62f, 1.0f},
           {0.72f, 0.74f, 0.78f, 1.0f},
           {0.92f, 0.76f, 0.52f, 1.0f},
           {0.18f, 0.18f, 0.2f, 1.0f}}};
}

ItemShape TeddyHead() {
  // Faces -z, towards the picture's viewer.
  auto ball = meshes::Sphere(1.0f, 24, 16);
  // A coarser ball for the small features, which need fewer triangles.
  auto small = meshes::Sphere(1.0f, 12, 8);
  std::vector<MeshPart> parts = {{ball, Place({}, {}, glm::vec3(0.29f)), 0},
                                 {ball, Place({0, -0.08f, -0.21f}, {}, {0.14f, 0.1f, 0.1f}), 1},
                                 {small, Place({0, -0.04f, -0.31f}, {}, {0.045f, 0.032f, 0.03f}), 2}};
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back({small, Place({0.22f * side, 0.22f, 0}, {}, {0.11f, 0.11f, 0.08f}), 0});
    // The inner ear reaches z -0.09, just in front of the ear's -0.08, so its colour shows from
    // the front only.
    parts.push_back({small, Place({0.22f * side, 0.22f, -0.05f}, {}, {0.07f, 0.07f, 0.04f}), 1});
    parts.push_back({small, Place({0.1f * side, 0.07f, -0.26f}, {}, glm::vec3(0.032f)), 2});
  }
  return {CombineMeshes(parts, "TeddyHead"),
          Collider({ColliderPart::Ball(0.29f), ColliderPart::Ball(0.1f, {0.22f, 0.22f, 0}),
                    ColliderPart::Ball(0.1f, {-0.22f, 0.22f, 0})}),
          {10.0f, 0.0f},
          {{0.62f, 0.38f, 0.18f, 1.0f}, {0.92f, 0.76f, 0.56f, 1.0f}, kInk}};
}

ItemShape Fish() {
  // Seen from the side in the xy plane; lies on its flank.
  const glm::vec2 tail[] = {{-0.17f, 0.0f}, {-0.38f, 0.16f}, {-0.33f, 0.0f}, {-0.38f, -0.16f}};
  // The two lower corners lie inside the body's ellipse and the third stands above it, so the fin
  // grows out of the back without a gap.
  const glm::vec2 fin[] = {{-0.05f, 0.12f}, {0.12f, 0.15f}, {-0.12f, 0.23f}};
  auto ball = meshes::Sphere(1.0f, 24, 16);
  std::vector<MeshPart> parts = {{ball, Place({0.06f, 0, 0}, {}, {0.29f, 0.17f, 0.085f}), 0},
                                 {meshes::Extrude(tail, 0.035f, "Tail"), Place({}), 1},
                                 {meshes::Extrude(fin, 0.03f, "Fin"), Place({}), 1}};
  for (float side : {-1.0f, 1.0f}) {
    // The flank is about 0.068 from the middle plane here. The white reaches 0.075 and the pupil
    // 0.08, so each layer shows in front of the one below.
    parts.push_back({ball, Place({0.22f, 0.04f, 0.055f * side}, {}, {0.045f, 0.045f, 0.02f}), 2});
    parts.push_back({ball, Place({0.23f, 0.045f, 0.07f * side}, {}, {0.022f, 0.022f, 0.01f}), 3});
  }
  return {CombineMeshes(parts, "Fish"),
          // Boxes rather than hulls: a heap of fish stays cheap.
          Collider({ColliderPart::Box({0.5f, 0.26f, 0.11f}, {0.06f, 0, 0}),
                    ColliderPart::Box({0.19f, 0.3f, 0.04f}, {-0.285f, 0, 0}),
                    ColliderPart::Box({0.2f, 0.1f, 0.03f}, {-0.02f, 0.17f, 0})}),
          {0.0f, 0.0f},
          {{0.12f, 0.55f, 0.88f, 1.0f}, {1.0f, 0.78f, 0.15f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, kInk}};
}

ItemShape Cactus() {
  const glm::vec2 pot[] = {{0.0f, -0.38f}, {0.15f, -0.38f}, {0.19f, -0.1f},
                           {0.22f, -0.1f}, {0.22f, -0.03f}, {0.0f, -0.03f}};
  // side mirrors the arm and height sets where it leaves the stem. The path starts on the stem's
  // axis, so the joint is hidden inside, and ends 0.2 above height.
  auto arm = [](float side, float height) {
    const glm::vec3 path[] = {{0.0f, height, 0},
                              {0.13f * side, height + 0.01f, 0},
                              {0.19f * side, height + 0.06f, 0},
                              {0.2f * side, height + 0.2f, 0}};
    const float radii[] = {0.05f};
    return meshes::Tube(path, radii, 10, "Arm");
  };
  // The second flower sits on the left arm, whose end is at 0.08 + 0.2 = 0.28; move that arm and
  // the flower must move too. The stem starts at -0.08, below the soil, so its round foot is not
  // seen.
  auto mesh = CombineMeshes({{meshes::Lathe(pot, 24), Place({}), 1},
                             {meshes::Cylinder(0.19f, 0.01f, 24), Place({0, -0.025f, 0}), 2},
                             {meshes::Capsule(0.095f, 0.5f, 16, 6), Place({0, 0.17f, 0}), 0},
                             {arm(-1.0f, 0.08f), Place({}), 0},
                             {arm(1.0f, 0.16f), Place({}), 0},
                             {meshes::Sphere(0.05f, 10, 6), Place({0, 0.42f, 0}, {}, {1, 0.6f, 1}), 3},
                             {meshes::Sphere(0.05f, 10, 6), Place({-0.2f, 0.29f, 0}, {}, {1, 0.6f, 1}), 3}},
                            "Cactus");
  return {mesh,
          Collider({ColliderPart::Box({0.38f, 0.35f, 0.38f}, {0, -0.205f, 0}),
                    ColliderPart::Capsule(0.095f, 0.5f, 1, {0, 0.17f, 0}),
                    ColliderPart::Box({0.46f, 0.22f, 0.1f}, {0, 0.2f, 0})}),
          {10.0f, 0.0f},
          {{0.22f, 0.62f, 0.28f, 1.0f},
           {0.82f, 0.42f, 0.22f, 1.0f},
           {0.32f, 0.22f, 0.14f, 1.0f},
           {1.0f, 0.45f, 0.7f, 1.0f}}};
}

}  // namespace korvo::content::shapes
