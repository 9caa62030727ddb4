// Item kinds: templates well formed, meshes sound, colliders that hug their
// meshes and let them rest, pictures that show each kind in its own colours.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "content/items/item_kind.h"
#include "content/items/tray_visual.h"
#include "engine/physics/physics.h"
#include "engine/render/outline.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/world/game_object.h"
#include "game/match/landing_squash.h"
#include "tests/content/items/items_fixture.h"

namespace korvo::testing {
namespace {

using content::ItemKind;
using content::ItemKinds;
using ItemKindsTest = ItemsTest;

TEST_F(ItemKindsTest, EveryKindMakesAWellFormedTemplate) {
  const std::vector<ItemKind>& kinds = ItemKinds();
  ASSERT_GE(kinds.size(), 10u);
  std::set<int> types;
  std::set<std::string> names;
  for (const ItemKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    types.insert(kind.matchType);
    names.insert(kind.name);
    EXPECT_EQ(content::FindItemKind(kind.matchType), &kind);
    ASSERT_TRUE(kind.mesh && kind.mesh->TriangleCount() > 0);

    GameObject* item = content::BuildItemTemplate(kind);
    EXPECT_TRUE(item->IsTemplate());
    EXPECT_FALSE(item->ActiveInHierarchy());
    EXPECT_EQ(item->GetComponent<MeshFilter>()->mesh, kind.mesh);  // shared, not copied
    EXPECT_EQ(item->GetComponent<MeshRenderer>()->material, kind.material);
    // Items squash as they land in the tray.
    EXPECT_NE(item->GetComponent<SkinnedMeshRenderer>(), nullptr);
    EXPECT_GE(kind.mesh->GetBlendShapeIndex(game::kLandingSquashShape), 0);
    auto* body = item->GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    // One collider of all the parts, so that disabling it (a flight to the tray) takes them all.
    std::vector<Collider*> colliders;
    item->GetComponents(colliders);
    ASSERT_EQ(colliders.size(), 1u);
    auto* collider = dynamic_cast<CompoundCollider*>(item->GetComponent<Collider>());
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_EQ(collider->Parts().size(), kind.collider.parts.size());
    EXPECT_FALSE(kind.collider.parts.empty());
    auto* outline = item->GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->Enabled());

    // At its slot scale the kind fits its slot and is centred on the slot's point.
    const Bounds& bounds = kind.mesh->GetBounds();
    const glm::vec3 size = bounds.extents * 2.0f * kind.slotScale;
    EXPECT_LE(std::max({size.x, size.y, size.z}), content::kSlotSpacing * 0.8f);
    EXPECT_GE(std::max({size.x, size.y, size.z}), 0.6f);
    EXPECT_LT(glm::length(bounds.center * kind.slotScale + kind.slotOffset), 1e-4f);
    // Heap size.
    EXPECT_NEAR(2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}), content::kItemSize,
                0.15f);
  }
  EXPECT_EQ(types.size(), kinds.size());
  EXPECT_EQ(names.size(), kinds.size());
  EXPECT_EQ(*types.begin(), 1);
  EXPECT_EQ(*types.rbegin(), static_cast<int>(kinds.size()));
  EXPECT_EQ(content::FindItemKind(0), nullptr);
  EXPECT_EQ(content::FindItemKind(9999), nullptr);
}

TEST_F(ItemKindsTest, EachWorldHasItsOwnCatalogue) {
  const Mesh* mine = ItemKinds().front().mesh.get();
  EXPECT_EQ(ItemKinds().front().mesh.get(), mine);  // built once
  {
    World other;
    EXPECT_NE(ItemKinds().front().mesh.get(), mine);  // meshes belong to one world's GPU context
  }
  EXPECT_EQ(ItemKinds().front().mesh.get(), mine);
}

/// Lays items in a row on a wide floor, dropped from a little height in a given pose.
std::vector<GameObject*> DropInARow(const std::vector<ItemKind>& kinds, const glm::vec3& degrees) {
  const float length = 2.0f * static_cast<float>(kinds.size()) + 4.0f;
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({length, 1, 4});
  std::vector<GameObject*> items;
  for (size_t i = 0; i < kinds.size(); ++i) {
    GameObject* copy = GameObject::Instantiate(content::BuildItemTemplate(kinds[i]));
    copy->GetTransform()->SetPosition({static_cast<float>(i) * 2.0f - length * 0.5f + 2.0f, 0.8f, 0});
    copy->GetTransform()->SetEulerAngles(degrees + glm::vec3(0, 10.0f * static_cast<float>(i), 0));
    items.push_back(copy);
  }
  return items;
}

float LowestPoint(const GameObject& item, const Mesh& mesh) {
  const glm::mat4& toWorld = item.GetTransform()->LocalToWorldMatrix();
  float lowest = std::numeric_limits<float>::max();
  for (const glm::vec3& p : mesh.positions) lowest = std::min(lowest, (toWorld * glm::vec4(p, 1)).y);
  return lowest;
}

// A collider that is too big leaves the item floating, one that is too small
// sinks it into the floor: either shows in the height of its lowest vertex.
// An item that still rolls or slides after six seconds never settles a heap.
struct DropPose {
  const char* name;
  glm::vec3 degrees;
};
void PrintTo(const DropPose& pose, std::ostream* out) { *out << pose.name; }
class DroppedKindsTest : public ItemsTest, public ::testing::WithParamInterface<DropPose> {};

TEST_P(DroppedKindsTest, EveryKindComesToRestOnTheFloorWithoutSinking) {
  const std::vector<ItemKind>& kinds = ItemKinds();
  const std::vector<GameObject*> items = DropInARow(kinds, GetParam().degrees);
  Frames(300);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    EXPECT_NEAR(LowestPoint(*items[i], *kinds[i].mesh), 0.0f, 0.06f);
    auto* body = items[i]->GetComponent<RigidBody>();
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    EXPECT_LT(glm::length(body->AngularVelocity()), 0.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, DroppedKindsTest,
                         ::testing::Values(DropPose{"Tipped", {20.0f, 0.0f, 30.0f}},
                                           DropPose{"Upright", {0.0f, 0.0f, 0.0f}},
                                           DropPose{"OnItsSide", {90.0f, 0.0f, 5.0f}},
                                           DropPose{"UpsideDown", {175.0f, 0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<DropPose>& pose) { return pose.param.name; });

TEST_F(ItemKindsTest, MeshesAreSoundAndEveryPartIsPainted) {
  for (const ItemKind& kind : ItemKinds()) {
    SCOPED_TRACE(kind.name);
    const Mesh& mesh = *kind.mesh;
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      ASSERT_TRUE(std::isfinite(mesh.positions[i].x + mesh.positions[i].y + mesh.positions[i].z));
      ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-3f) << "vertex " << i;
      // Every vertex samples a cell the kind has a colour in.
      const glm::vec2 uv = mesh.uvs[i];
      const int cell = static_cast<int>(uv.x * static_cast<float>(kind.palette->Width()));
      ASSERT_GE(cell, 0);
      ASSERT_LT(cell, static_cast<int>(kind.colours.size())) << "vertex " << i << " is unpainted";
    }
    // Triangles face the way their normals do (the renderer culls back faces).
    size_t facingAway = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      const glm::vec3 face =
          glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      if (glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0.0f) ++facingAway;
    }
    EXPECT_EQ(facingAway, 0u);
    EXPECT_LT(mesh.TriangleCount(), 6000) << "keep a heap of 150 cheap to draw";
  }
}

/// The mesh's vertices moved by `toWorld`, once for all the rays cast at it.
std::vector<glm::vec3> WorldPositions(const Mesh& mesh, const glm::mat4& toWorld) {
  std::vector<glm::vec3> positions;
  positions.reserve(mesh.positions.size());
  for (const glm::vec3& position : mesh.positions) positions.emplace_back(toWorld * glm::vec4(position, 1));
  return positions;
}

/// Where a ray first meets the mesh's triangles (either face, vertices in world space), if it does.
std::optional<float> HitMesh(const Mesh& mesh, const std::vector<glm::vec3>& positions, const Ray& ray) {
  std::optional<float> nearest;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3& a = positions[mesh.indices[t]];
    const glm::vec3& b = positions[mesh.indices[t + 1]];
    const glm::vec3& c = positions[mesh.indices[t + 2]];
    const glm::vec3 ab = b - a, ac = c - a, p = glm::cross(ray.direction, ac);
    const float det = glm::dot(ab, p);
    if (std::abs(det) < 1e-10f) continue;
    const glm::vec3 s = ray.origin - a;
    const float u = glm::dot(s, p) / det;
    const glm::vec3 q = glm::cross(s, ab);
    const float v = glm::dot(ray.direction, q) / det;
    const float d = glm::dot(ac, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || d <= 0) continue;
    if (!nearest || d < *nearest) nearest = d;
  }
  return nearest;
}

// What the player taps is what the ray hits: seen along the match camera's
// view, the collider's outline and the drawn outline nearly agree.
TEST_F(ItemKindsTest, ColliderOutlineMatchesTheDrawnOutlineAlongThePickingView) {
  const std::vector<ItemKind>& kinds = ItemKinds();
  const glm::vec3 look =
      glm::normalize(glm::vec3(0.0f, -std::sin(glm::radians(55.0f)), std::cos(glm::radians(55.0f))));
  const glm::vec3 across(1, 0, 0), up = glm::cross(across, look);
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    GameObject* item = GameObject::Instantiate(content::BuildItemTemplate(kinds[i]));
    item->GetComponent<RigidBody>()->SetKinematic(true);
    const glm::vec3 at(static_cast<float>(i) * 3.0f, 0.0f, 0.0f);
    item->GetTransform()->SetPosition(at);
    item->GetTransform()->SetEulerAngles({0.0f, 25.0f * static_cast<float>(i), 0.0f});
    Physics::SyncTransforms();
    const std::vector<glm::vec3> positions =
        WorldPositions(*kinds[i].mesh, item->GetTransform()->LocalToWorldMatrix());
    int drawn = 0, both = 0, colliderOnly = 0;
    for (int y = -12; y <= 12; ++y)
      for (int x = -12; x <= 12; ++x) {
        const Ray ray{
            at - look * 5.0f + (across * static_cast<float>(x) + up * static_cast<float>(y)) * 0.04f, look};
        const bool seen = HitMesh(*kinds[i].mesh, positions, ray).has_value();
        const auto hit = Physics::Raycast(ray, 10.0f);
        const bool picked = hit && hit->collider->GetGameObject() == item;
        drawn += seen;
        both += seen && picked;
        colliderOnly += picked && !seen;
      }
    ASSERT_GT(drawn, 40);
    EXPECT_GE(static_cast<float>(both), 0.8f * static_cast<float>(drawn)) << "taps on the item that miss it";
    // A ring of samples round the outline is fair margin for thin kinds.
    EXPECT_LE(static_cast<float>(colliderOnly), 0.3f * static_cast<float>(drawn) + 10.0f)
        << "taps beside it that pick it";
  }
}

/// A colour's hue and saturation without its brightness, so that shading does not count.
glm::vec3 Tint(glm::vec3 colour) {
  const float brightest = std::max({colour.r, colour.g, colour.b});
  return brightest > 0.0f ? colour / brightest : colour;
}

/// The median tint of the picture's fully opaque pixels in its middle half.
glm::vec3 MiddleTint(const Sprite& picture) {
  const auto& texture = static_cast<const Texture2D&>(*picture.texture);
  std::vector<float> channels[3];
  const int w = texture.Width(), h = texture.Height();
  for (int y = h / 4; y < h * 3 / 4; ++y)
    for (int x = w / 4; x < w * 3 / 4; ++x) {
      const Color c = texture.GetPixel(x, y);
      if (c.a < 0.999f) continue;
      const glm::vec3 tint = Tint(glm::vec3(c));
      for (int i = 0; i < 3; ++i) channels[i].push_back(tint[i]);
    }
  glm::vec3 median(-1.0f);
  for (int i = 0; i < 3; ++i) {
    if (channels[i].empty()) return median;
    std::nth_element(channels[i].begin(), channels[i].begin() + channels[i].size() / 2, channels[i].end());
    median[i] = channels[i][channels[i].size() / 2];
  }
  return median;
}

/// The share of a picture's opaque pixels whose tint is nearest each palette colour.
std::vector<float> PaletteShares(const ItemKind& kind, int colours) {
  const auto& texture = static_cast<const Texture2D&>(*ItemPicture(kind)->texture);
  std::vector<float> shares(static_cast<size_t>(colours), 0.0f);
  float opaque = 0.0f;
  for (int y = 0; y < texture.Height(); ++y)
    for (int x = 0; x < texture.Width(); ++x) {
      const Color c = texture.GetPixel(x, y);
      if (c.a < 0.999f) continue;
      opaque += 1.0f;
      size_t best = 0;
      for (int k = 1; k < colours; ++k)
        if (glm::distance(Tint(glm::vec3(c)), Tint(glm::vec3(kind.colours[static_cast<size_t>(k)]))) <
            glm::distance(Tint(glm::vec3(c)), Tint(glm::vec3(kind.colours[best]))))
          best = static_cast<size_t>(k);
      shares[best] += 1.0f;
    }
  for (float& share : shares) share /= std::max(opaque, 1.0f);
  return shares;
}

TEST_F(ItemKindsTest, PicturesShowEachKindInItsOwnColoursOnAClearGround) {
  const std::vector<ItemKind>& kinds = ItemKinds();
  for (const ItemKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(ItemPicture(kind) && ItemPicture(kind)->texture);
    const auto& texture = static_cast<const Texture2D&>(*ItemPicture(kind)->texture);
    ASSERT_GE(texture.Width(), 64);
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(texture.GetPixel(texture.Width() - 1, texture.Height() - 1).a, 0.0f);
    // The middle shows the main colour, nearer to it than to any other kind's.
    const glm::vec3 middle = MiddleTint(*ItemPicture(kind));
    EXPECT_LT(glm::distance(middle, Tint(glm::vec3(kind.colours.front()))), 0.25f);
    // A kind of several colours shows its second one too (a stem, pips, a wrapper).
    const int colours = static_cast<int>(kind.colours.size());
    if (colours >= 2) {
      const std::vector<float> shares = PaletteShares(kind, colours);
      EXPECT_GT(shares[1], 0.005f) << "the second colour is missing from the picture";
    }
  }
  // No two pictures alike: pixel by pixel they differ clearly.
  for (size_t a = 0; a < kinds.size(); ++a)
    for (size_t b = a + 1; b < kinds.size(); ++b) {
      const auto& first = static_cast<const Texture2D&>(*ItemPicture(kinds[a])->texture);
      const auto& second = static_cast<const Texture2D&>(*ItemPicture(kinds[b])->texture);
      float difference = 0.0f;
      for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) {
          const Color p = first.GetPixel(x, y), q = second.GetPixel(x, y);
          difference += glm::length(glm::vec4(p.r * p.a, p.g * p.a, p.b * p.a, p.a) -
                                    glm::vec4(q.r * q.a, q.g * q.a, q.b * q.a, q.a));
        }
      EXPECT_GT(difference / static_cast<float>(first.Width() * first.Height()), 0.05f)
          << kinds[a].name << " looks like " << kinds[b].name;
    }
}

}  // namespace
}  // namespace korvo::testing
