// Item kinds: templates well formed, colliders that fit their meshes, pictures
// that show each kind in its own colour.
#include <algorithm>
#include <limits>
#include <set>

#include "content/items/compound_mesh.h"
#include "content/items/item_kind.h"
#include "content/items/item_shapes.h"
#include "content/items/tray_visual.h"
#include "engine/world/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/texture_2d.h"
#include "game/match/landing_squash.h"
#include "tests/content/items/items_fixture.h"

namespace korvo::testing {
namespace {

using content::ItemKind;
using content::ItemKinds;
using ItemKindsTest = ItemsTest;

TEST(ItemHullPoints, FewerPointsWithTheSameExtentAlongEveryTestedDirection) {
  // A point inside the hull goes; the corners stay.
  std::vector<glm::vec3> cube = {{0, 0, 0}};
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) cube.push_back({x, y, z});
  EXPECT_EQ(content::shapes::ExtremePoints(cube).size(), 8u);
  EXPECT_TRUE(content::shapes::ExtremePoints({}).empty());

  const std::shared_ptr<Mesh> shapes[] = {meshes::Cylinder(0.32f, 0.7f, 12),
                                          meshes::Torus(0.27f, 0.13f, 12, 6), meshes::Heart(0.8f, 0.3f, 12),
                                          meshes::Sphere(0.3f, 10, 6)};
  for (const auto& mesh : shapes) {
    SCOPED_TRACE(mesh->Name());
    const std::vector<glm::vec3> all = content::DistinctPositions(*mesh);
    const std::vector<glm::vec3> kept = content::shapes::ExtremePoints(all);
    EXPECT_LT(kept.size(), all.size());
    for (const glm::vec3& p : kept) EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
    // Resting faces and heights come from these extents; a ray misses or hits the same outline along them.
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y)
        for (int z = -1; z <= 1; ++z) {
          const glm::vec3 d(x, y, z);
          auto reach = [&](const std::vector<glm::vec3>& points) {
            float best = -std::numeric_limits<float>::max();
            for (const glm::vec3& p : points) best = std::max(best, glm::dot(p, d));
            return best;
          };
          EXPECT_NEAR(reach(kept), reach(all), 1e-5f) << x << " " << y << " " << z;
        }
  }
}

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
    auto* collider = item->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsTrigger());
    if (auto* hull = dynamic_cast<ConvexHullCollider*>(collider)) {
      EXPECT_GE(hull->Points().size(), 4u);
    }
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

// A collider that is too big leaves the item floating, one that is too small
// sinks it into the floor: either shows in the height of its lowest vertex.
TEST_F(ItemKindsTest, EveryColliderFitsItsMeshWhenTheItemRests) {
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({60, 1, 4});
  const std::vector<ItemKind>& kinds = ItemKinds();
  std::vector<GameObject*> items;
  for (size_t i = 0; i < kinds.size(); ++i) {
    GameObject* copy = GameObject::Instantiate(content::BuildItemTemplate(kinds[i]));
    copy->GetTransform()->SetPosition({static_cast<float>(i) * 2.0f - 12.0f, 1.0f, 0});
    copy->GetTransform()->SetEulerAngles({20.0f, 10.0f * static_cast<float>(i), 30.0f});
    items.push_back(copy);
  }
  Frames(300);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    const glm::mat4& toWorld = items[i]->GetTransform()->LocalToWorldMatrix();
    float lowest = std::numeric_limits<float>::max();
    for (const glm::vec3& p : kinds[i].mesh->positions)
      lowest = std::min(lowest, (toWorld * glm::vec4(p, 1)).y);
    EXPECT_NEAR(lowest, 0.0f, 0.06f);
    EXPECT_LT(glm::length(items[i]->GetComponent<RigidBody>()->Velocity()), 0.05f);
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

TEST_F(ItemKindsTest, PicturesShowEachKindInItsOwnColourOnAClearGround) {
  const std::vector<ItemKind>& kinds = ItemKinds();
  for (const ItemKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(kind.picture && kind.picture->texture);
    const auto& texture = static_cast<const Texture2D&>(*kind.picture->texture);
    ASSERT_GE(texture.Width(), 64);
    EXPECT_EQ(texture.GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(texture.GetPixel(texture.Width() - 1, texture.Height() - 1).a, 0.0f);
    const glm::vec3 middle = MiddleTint(*kind.picture);
    // Nearer to its own tint than to any other kind's.
    const ItemKind* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const ItemKind& other : kinds) {
      const float d = glm::distance(middle, Tint(glm::vec3(other.material->color)));
      if (d < best) best = d, nearest = &other;
    }
    EXPECT_EQ(nearest, &kind) << "looks like " << (nearest ? nearest->name : "nothing");
  }
}

}  // namespace
}  // namespace korvo::testing
