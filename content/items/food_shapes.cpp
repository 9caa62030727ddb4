// Fruit and vegetables: lathed bodies with stems, leaves and seeds as small
// painted parts.
#include <cmath>
#include <vector>

#include "content/items/item_shapes.h"
#include "content/items/shape_parts.h"
#include "engine/render/mesh_builders.h"

namespace korvo::content::shapes {
namespace {

constexpr Color kLeafGreen{0.24f, 0.66f, 0.20f, 1.0f};
constexpr Color kStemBrown{0.42f, 0.26f, 0.12f, 1.0f};

/// A curved stalk from `from` rising to `to`, bending sideways by `bend`.
std::shared_ptr<Mesh> Stalk(const glm::vec3& from, const glm::vec3& to, const glm::vec3& bend, float radius) {
  // Seven points on the straight line, each pushed aside by a parabola that is 0 at both ends and
  // 1 at t = 0.5. The ends therefore stay exactly at `from` and `to`, while the middle moves by
  // the whole of `bend`.
  std::vector<glm::vec3> path;
  for (int i = 0; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    path.push_back(glm::mix(from, to, t) + bend * (4.0f * t * (1.0f - t)));
  }
  const float radii[] = {radius};
  return meshes::Tube(path, radii, 8, "Stalk");
}

/// A flat, pointed leaf lying in its xz plane, about `length` long along x.
std::shared_ptr<Mesh> Leaf(float length) {
  std::vector<glm::vec2> outline;
  // The half width is 0.32 of the length at the middle: Leaf(0.18f) is about 0.058 to each side at
  // i = 4, and shrinks to nothing at the tips.
  for (int i = 0; i <= 8; ++i) {  // two arcs meeting in points at both ends
    const float t = static_cast<float>(i) / 8.0f;
    outline.push_back({length * t, 0.32f * length * std::sin(kPi * t)});
  }
  // Runs back from 7 to 1, leaving out both tips, which the first arc has already added; the
  // outline has 16 points and no doubled corner.
  for (int i = 7; i > 0; --i) {
    const float t = static_cast<float>(i) / 8.0f;
    outline.push_back({length * t, -0.32f * length * std::sin(kPi * t)});
  }
  auto leaf = meshes::Extrude(outline, 0.02f, "Leaf");
  // The outline is drawn in xy; a quarter turn about x lays it flat.
  return CombineMeshes({{leaf, Place({0, 0, 0}, {90, 0, 0})}}, "Leaf");
}

/// The radius of a lathe profile at a height (profile ordered by height).
float ProfileRadius(std::span<const glm::vec2> profile, float y) {
  // Takes the first segment whose heights enclose y, so heights must rise along the profile; a
  // falling segment never matches. On the strawberry, y = -0.05 lies between (0.19, -0.18) and
  // (0.27, -0.02): t = 0.13 / 0.16 = 0.81, radius about 0.255.
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    if (y >= profile[i].y && y <= profile[i + 1].y) {
      // The lower bound avoids dividing by zero where two profile points share a height.
      const float t = (y - profile[i].y) / std::max(profile[i + 1].y - profile[i].y, 1e-6f);
      return glm::mix(profile[i].x, profile[i + 1].x, t);
    }
  // A height outside the profile has no surface, so seeds there would land on the axis.
  return 0.0f;
}

/// Seeds set into a lathed body: rings of points between two heights.
void SeedRings(std::vector<MeshPart>& parts, std::span<const glm::vec2> profile, float low, float high,
               int rings, int perRing, const std::shared_ptr<Mesh>& seed, int paint) {
  std::vector<glm::vec3> points, normals;
  for (int r = 0; r < rings; ++r) {
    // The half step puts each ring in the middle of its band: five rings from -0.28 to 0.18 start
    // at -0.234, not on the lower limit.
    const float y = glm::mix(low, high, (static_cast<float>(r) + 0.5f) / static_cast<float>(rings));
    const float radius = ProfileRadius(profile, y);
    for (int k = 0; k < perRing; ++k) {
      // Odd rings are turned by half a step so that seeds stagger. With nine per ring the step is
      // 40 degrees and the shift 20.
      const float a = 2.0f * kPi * (static_cast<float>(k) + 0.5f * static_cast<float>(r % 2)) /
                      static_cast<float>(perRing);
      // The normal is horizontal and leaves out the slope of the profile.
      const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
      points.push_back(out * radius + glm::vec3(0, y, 0));
      normals.push_back(out);
    }
  }
  Scatter(parts, seed, points, normals, paint);
}

}  // namespace

// In this and the other shapes, a part's paint number is the position of its colour in the list
// returned at the end: here 0 is red, 1 stem brown and 2 leaf green. Reordering the colours means
// renumbering the parts. The profile turns back inwards at both ends, which makes the dimples, and
// the stalk starts at 0.18, just under the top dimple at 0.2, so no gap shows.
ItemShape RedApple() {
  const glm::vec2 profile[] = {{0.0f, -0.26f},   {0.08f, -0.29f}, {0.2f, -0.3f},  {0.3f, -0.22f},
                               {0.355f, -0.08f}, {0.35f, 0.06f},  {0.31f, 0.19f}, {0.22f, 0.27f},
                               {0.1f, 0.26f},    {0.0f, 0.2f}};
  auto mesh = CombineMeshes({{meshes::Lathe(profile, 28), Place({}), 0},
                             {Stalk({0, 0.18f, 0}, {0.04f, 0.38f, 0}, {-0.02f, 0, 0}, 0.025f), Place({}), 1},
                             {Leaf(0.18f), Place({0.04f, 0.33f, 0}, {0, 20, 25}), 2}},
                            "RedApple");
  return {mesh,
          Collider({ColliderPart::Ball(0.33f, {0, 0.02f, 0}),
                    ColliderPart::Capsule(0.04f, 0.16f, 1, {0.04f, 0.32f, 0})}),
          {15.0f, 0.0f},
          {{0.86f, 0.10f, 0.12f, 1.0f}, kStemBrown, kLeafGreen}};
}

ItemShape Banana() {
  // A curve in the ground plane, thick in the middle, with brown tips.
  auto at = [](float t) {
    // x runs from -0.38 to 0.38, so u runs from -1 to 1. The ends lie at z = 0.08 and y = 0.05,
    // the middle at z = -0.08 and y = 0.
    const float x = glm::mix(-0.38f, 0.38f, t);
    const float u = x / 0.38f;
    return glm::vec3(x, 0.05f * u * u, 0.08f - 0.16f * (1.0f - u * u));
  };
  std::vector<glm::vec3> body, left, right;
  std::vector<float> radii;
  for (int i = 0; i <= 16; ++i) {
    const float t = glm::mix(0.05f, 0.95f, static_cast<float>(i) / 16.0f);
    body.push_back(at(t));
    // About 0.041 at the body's ends and 0.085 in the middle; the power below 1 makes it thicken
    // quickly. Keeping t within 0.05 to 0.95 also keeps the sine positive, since a fractional
    // power of a negative number is NaN.
    radii.push_back(0.025f + 0.06f * std::pow(std::sin(kPi * t), 0.7f));
  }
  // The tips continue the same curve from exactly where the body stops, at t = 0.05 and 0.95, so a
  // change to the body's range must be made here too.
  left = {at(0.0f), at(0.05f)};
  right = {at(0.95f), at(1.0f)};
  const float tip[] = {0.022f};
  auto mesh = CombineMeshes({{meshes::Tube(body, radii, 10), Place({}), 0},
                             {meshes::Tube(left, tip, 8), Place({}), 1},
                             {meshes::Tube(right, tip, 8), Place({}), 1}},
                            "Banana");
  // Three capsules along x follow the bend: at x = 0.24 the curve is at about y = 0.02 and z =
  // -0.016, close to the outer capsules' centres.
  return {mesh,
          Collider({ColliderPart::Capsule(0.08f, 0.42f, 0, {0, 0.0f, -0.065f}),
                    ColliderPart::Capsule(0.055f, 0.3f, 0, {-0.24f, 0.02f, -0.01f}),
                    ColliderPart::Capsule(0.055f, 0.3f, 0, {0.24f, 0.02f, -0.01f})}),
          {60.0f, 0.0f},
          {{1.0f, 0.84f, 0.18f, 1.0f}, {0.38f, 0.27f, 0.12f, 1.0f}}};
}

ItemShape Cherries() {
  const glm::vec3 left(-0.15f, -0.22f, 0.0f), right(0.15f, -0.25f, 0.03f), top(0.02f, 0.32f, 0.0f);
  auto berry = meshes::Sphere(0.15f, 20, 14);
  // Each stalk starts 0.13 above a berry's centre, inside its 0.15 radius, so it is rooted in the
  // fruit. Both end at `top`, where the leaf hides the join.
  auto mesh =
      CombineMeshes({{berry, Place(left), 0},
                     {berry, Place(right), 0},
                     {Stalk(left + glm::vec3(0, 0.13f, 0), top, {-0.06f, 0, 0}, 0.018f), Place({}), 1},
                     {Stalk(right + glm::vec3(0, 0.13f, 0), top, {0.05f, 0, 0}, 0.018f), Place({}), 1},
                     {Leaf(0.2f), Place(top, {0, 0, 20}), 2}},
                    "Cherries");
  return {mesh,
          Collider({ColliderPart::Ball(0.15f, left), ColliderPart::Ball(0.15f, right),
                    ColliderPart::Capsule(0.05f, 0.42f, 1, {0.0f, 0.1f, 0.0f})}),
          {10.0f, 0.0f},
          {{0.78f, 0.04f, 0.16f, 1.0f}, {0.36f, 0.52f, 0.14f, 1.0f}, kLeafGreen}};
}

ItemShape Strawberry() {
  const glm::vec2 profile[] = {{0.0f, -0.37f}, {0.08f, -0.32f}, {0.19f, -0.18f}, {0.27f, -0.02f},
                               {0.3f, 0.12f},  {0.26f, 0.22f},  {0.13f, 0.26f},  {0.0f, 0.27f}};
  std::vector<MeshPart> parts = {{meshes::Lathe(profile, 24), Place({}), 0}};
  auto seed = meshes::Sphere(0.02f, 6, 4);
  // Places 5 x 9 = 45 seeds. Both height limits lie inside the profile's range of -0.37 to 0.27,
  // so each ring finds a radius.
  SeedRings(parts, profile, -0.28f, 0.18f, 5, 9, CombineMeshes({{seed, Place({}, {}, {1, 0.5f, 1})}}, "Seed"),
            1);
  std::vector<glm::vec2> crown;  // a ring of pointed sepals
  // Twelve points 30 degrees apart, alternating between radius 0.2 and 0.08, give a star with six
  // points.
  for (int i = 0; i < 12; ++i) {
    const float a = kPi * static_cast<float>(i) / 6.0f;
    const float r = i % 2 == 0 ? 0.2f : 0.08f;
    crown.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // Drawn in xy like the leaf, so it needs the same quarter turn to lie flat on the profile's top
  // at 0.27.
  parts.push_back({meshes::Extrude(crown, 0.025f, "Sepals"), Place({0, 0.27f, 0}, {90, 0, 0}), 2});
  parts.push_back({Stalk({0, 0.27f, 0}, {0.02f, 0.36f, 0}, {0, 0, 0}, 0.02f), Place({}), 2});
  // The large ball fills the shoulders down to -0.26; the small one reaches -0.36, near the
  // pointed end at -0.37.
  return {CombineMeshes(parts, "Strawberry"),
          Collider({ColliderPart::Ball(0.28f, {0, 0.02f, 0}), ColliderPart::Ball(0.13f, {0, -0.23f, 0})}),
          {20.0f, 0.0f},
          {{0.92f, 0.12f, 0.20f, 1.0f}, {1.0f, 0.88f, 0.35f, 1.0f}, kLeafGreen}};
}

ItemShape Carrot() {
  std::vector<glm::vec3> root;
  std::vector<float> radii;
  // The root lies along x with its thick end at -0.3. The radius falls from 0.12 to 0.015, a
  // little faster at first: about 0.06 halfway. The sine bows it sideways by up to 0.02.
  for (int i = 0; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    root.push_back({glm::mix(-0.3f, 0.4f, t), 0.0f, 0.02f * std::sin(kPi * t)});
    radii.push_back(glm::mix(0.12f, 0.015f, std::pow(t, 0.8f)));
  }
  std::vector<MeshPart> parts = {{meshes::Tube(root, radii, 14), Place({}), 0}};
  // Must match the root's first point, since the leaf stalks grow out of it.
  const glm::vec3 base(-0.3f, 0, 0);
  const glm::vec3 tops[] = {{-0.46f, 0.1f, 0.0f}, {-0.45f, -0.04f, 0.09f}, {-0.44f, 0.0f, -0.1f}};
  for (const glm::vec3& top : tops) parts.push_back({Stalk(base, top, {0, 0.03f, 0}, 0.028f), Place({}), 1});
  return {CombineMeshes(parts, "Carrot"),
          Collider({ColliderPart::Capsule(0.12f, 0.42f, 0, {-0.14f, 0, 0}),
                    ColliderPart::Capsule(0.06f, 0.36f, 0, {0.2f, 0, 0}),
                    ColliderPart::Capsule(0.04f, 0.18f, 0, {-0.37f, 0.02f, 0})}),
          {50.0f, 0.0f},
          {{1.0f, 0.50f, 0.08f, 1.0f}, kLeafGreen}};
}

ItemShape Mushroom() {
  // The cap's profile starts at radius 0.1, leaving a hole underneath. The stem is about 0.116
  // wide at that height and goes on up to 0.05, so it covers the hole.
  const glm::vec2 cap[] = {{0.1f, 0.02f}, {0.38f, 0.04f}, {0.39f, 0.1f},
                           {0.34f, 0.2f}, {0.22f, 0.29f}, {0.0f, 0.32f}};
  const glm::vec2 stem[] = {{0.0f, -0.33f}, {0.14f, -0.33f}, {0.15f, -0.25f},
                            {0.12f, 0.0f},  {0.11f, 0.05f},  {0.0f, 0.05f}};
  std::vector<MeshPart> parts = {{meshes::Lathe(cap, 28), Place({}), 0},
                                 {meshes::Lathe(stem, 16), Place({}), 2}};
  auto spot = CombineMeshes({{meshes::Sphere(0.055f, 10, 6), Place({}, {}, {1, 0.35f, 1})}}, "Spot");
  std::vector<glm::vec3> points, normals;
  const glm::vec3 middle(0, -0.1f, 0);  // spots sit on a sphere that fits the cap's top
  for (const glm::vec3& d : SpreadDirections(24)) {
    // Keeps directions within about 63 degrees of straight up. The lowest spot centre is then at
    // -0.1 + 0.45 * 0.41, about 0.08, above the cap's underside.
    if (d.y < 0.45f) continue;
    points.push_back(middle + d * 0.41f);
    normals.push_back(d);
  }
  Scatter(parts, spot, points, normals, 1);
  return {CombineMeshes(parts, "Mushroom"),
          Collider({ColliderPart::Hull(FrustumPoints(0.39f, 0.02f, 0.19f, 0.345f)),
                    ColliderPart::Capsule(0.15f, 0.38f, 1, {0, -0.14f, 0})}),
          {25.0f, 0.0f},
          {{0.90f, 0.14f, 0.12f, 1.0f}, {0.98f, 0.97f, 0.94f, 1.0f}, {0.95f, 0.88f, 0.74f, 1.0f}}};
}

ItemShape Pear() {
  const glm::vec2 profile[] = {{0.0f, -0.3f},   {0.16f, -0.29f}, {0.26f, -0.2f},
                               {0.28f, -0.08f}, {0.22f, 0.04f},  {0.14f, 0.14f},
                               {0.12f, 0.24f},  {0.07f, 0.31f},  {0.0f, 0.33f}};
  auto mesh = CombineMeshes({{meshes::Lathe(profile, 24), Place({}), 0},
                             {Stalk({0, 0.31f, 0}, {0.04f, 0.45f, 0}, {0.02f, 0, 0}, 0.022f), Place({}), 1},
                             {Leaf(0.16f), Place({0.04f, 0.4f, 0}, {0, -20, 30}), 2}},
                            "Pear");
  // The two balls together span -0.31 to 0.33, nearly the profile's own height, and leave the
  // waist between them; the capsule stands for the stalk.
  return {mesh,
          Collider({ColliderPart::Ball(0.27f, {0, -0.04f, 0}), ColliderPart::Ball(0.13f, {0, 0.2f, 0}),
                    ColliderPart::Capsule(0.04f, 0.16f, 1, {0.03f, 0.38f, 0})}),
          {10.0f, 0.0f},
          {{0.66f, 0.82f, 0.18f, 1.0f}, kStemBrown, kLeafGreen}};
}

ItemShape Lemon() {
  const glm::vec2 profile[] = {{0.0f, -0.39f},   {0.05f, -0.34f}, {0.16f, -0.25f},
                               {0.225f, -0.12f}, {0.24f, 0.0f},   {0.225f, 0.12f},
                               {0.16f, 0.25f},   {0.05f, 0.34f},  {0.0f, 0.39f}};
  // The profile is lathed upright and then turned onto the x axis, which is also the axis of the
  // capsule below.
  auto mesh = CombineMeshes({{meshes::Lathe(profile, 24), Place({}, {0, 0, 90}), 0}}, "Lemon");
  return {
      mesh, Collider({ColliderPart::Capsule(0.23f, 0.74f, 0)}), {40.0f, 0.0f}, {{1.0f, 0.92f, 0.16f, 1.0f}}};
}

ItemShape Watermelon() {
  // A half-disc slice standing in the xy plane: green rind, a pale band, red flesh, black seeds.
  const glm::vec2 centre(0.0f, 0.15f);
  auto band = [&](float outer, float inner) {
    std::vector<glm::vec2> outline = ArcPoints(centre, outer, kPi, 2.0f * kPi, 20);
    // The inner arc runs the opposite way, so that the joined outline goes once round the band
    // without crossing itself.
    std::vector<glm::vec2> back = ArcPoints(centre, inner, 2.0f * kPi, kPi, 20);
    outline.insert(outline.end(), back.begin(), back.end());
    return meshes::Extrude(outline, 0.16f, "Rind");
  };
  const std::vector<glm::vec2> flesh = ArcPoints(centre, 0.33f, kPi, 2.0f * kPi, 20);
  // The radii meet exactly, flesh to 0.33, pale band to 0.36, rind to 0.4; changing one means
  // changing its neighbour, or a gap or overlap appears.
  std::vector<MeshPart> parts = {{meshes::Extrude(flesh, 0.16f, "Flesh"), Place({}), 0},
                                 {band(0.4f, 0.36f), Place({}), 1},
                                 {band(0.36f, 0.33f), Place({}), 2}};
  auto seed = CombineMeshes({{meshes::Sphere(0.03f, 8, 5), Place({}, {}, {0.6f, 1.0f, 0.35f})}}, "Seed");
  const glm::vec2 spots[] = {
      {-0.15f, 0.02f}, {0.0f, -0.04f}, {0.15f, 0.02f}, {-0.07f, -0.1f}, {0.08f, -0.1f}};
  // Seeds are centred on both cut faces, at half the 0.16 thickness, so each is half sunk and
  // shows on its own side.
  for (const glm::vec2& spot : spots)
    for (float side : {-1.0f, 1.0f}) parts.push_back({seed, Place({spot.x, spot.y, 0.08f * side}), 3});
  return {CombineMeshes(parts, "Watermelon"),
          Collider({ColliderPart::Hull([&] {
            std::vector<glm::vec3> points;
            // A half disc is convex, so a hull fits it; a coarser arc than the drawn one keeps its
            // points few. The z values are the slice's two faces and must follow its thickness.
            for (const glm::vec2& p : ArcPoints(centre, 0.4f, kPi, 2.0f * kPi, 6))
              for (float z : {-0.08f, 0.08f}) points.push_back({p, z});
            return points;
          }())}),
          {0.0f, 0.0f},
          {{0.96f, 0.22f, 0.30f, 1.0f},
           {0.16f, 0.55f, 0.18f, 1.0f},
           {0.92f, 0.96f, 0.80f, 1.0f},
           {0.08f, 0.08f, 0.08f, 1.0f}}};
}

}  // namespace korvo::content::shapes
