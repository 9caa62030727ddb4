#include <algorithm>
#include <array>

#include "content/items/item_kind.h"
#include "content/items/item_shapes.h"
#include "engine/core/log.h"
#include "engine/render/blend_shape_builders.h"
#include "engine/render/texture_2d.h"
#include "engine/world/world.h"
#include "game/match/landing_squash.h"

namespace korvo::content {
namespace {

/// Width an item takes in a tray slot, world units before the slot's own scale.
constexpr float kSlotFill = 0.78f;
/// Share of its height an item loses at the bottom of its landing squash.
constexpr float kItemSquash = 0.3f;

struct KindDefinition {
  const char* name;
  Color color;
  shapes::ItemShape (*shape)();
  float slotFill = 1.0f;  // solid shapes look bigger than open ones of the same size: shrink them a little
};

// Match types are the positions in this table, from 1: append new kinds at the end.
constexpr std::array<KindDefinition, 12> kDefinitions = {{
    {"RedHeart", {0.90f, 0.16f, 0.22f, 1.0f}, shapes::Heart},
    {"YellowStar", {1.00f, 0.82f, 0.10f, 1.0f}, shapes::Star},
    {"BlueDrop", {0.16f, 0.45f, 0.95f, 1.0f}, shapes::Drop},
    {"GreenCube", {0.18f, 0.66f, 0.26f, 1.0f}, shapes::Cube, 0.85f},
    {"OrangeBall", {1.00f, 0.52f, 0.10f, 1.0f}, shapes::Ball, 0.92f},
    {"PurpleCone", {0.56f, 0.30f, 0.86f, 1.0f}, shapes::Cone},
    {"TealDonut", {0.08f, 0.76f, 0.76f, 1.0f}, shapes::Donut},
    {"PinkPill", {1.00f, 0.50f, 0.74f, 1.0f}, shapes::Pill},
    {"BrownBarrel", {0.56f, 0.33f, 0.17f, 1.0f}, shapes::Barrel, 0.92f},
    {"WhiteMoon", {0.96f, 0.95f, 0.90f, 1.0f}, shapes::Moon},
    {"LimeSnowman", {0.64f, 0.92f, 0.20f, 1.0f}, shapes::Snowman},
    {"BlackDumbbell", {0.20f, 0.21f, 0.25f, 1.0f}, shapes::Dumbbell},
}};

ItemKind MakeKind(int matchType, const KindDefinition& definition) {
  shapes::ItemShape shape = definition.shape();
  ItemKind kind;
  kind.matchType = matchType;
  kind.name = definition.name;
  kind.mesh = shape.mesh;
  meshes::AddSquash(*kind.mesh, kItemSquash, std::string(game::kLandingSquashShape));
  kind.material = Material::Create(definition.color);
  kind.material->name = definition.name;
  kind.collider = std::move(shape.collider);
  // Every kind fills the same share of its slot, centred on the slot's point.
  const Bounds& bounds = shape.mesh->GetBounds();
  const float largest = 2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
  kind.slotScale = largest > 0.0f ? kSlotFill * definition.slotFill / largest : 1.0f;
  kind.slotOffset = -bounds.center * kind.slotScale;
  kind.picture = DrawItemPicture(*shape.mesh, definition.color, shape.pictureView);
  return kind;
}

/// The catalogue of one world: its meshes and textures belong to that world's window.
class ItemCatalogue : public WorldModule {
 public:
  explicit ItemCatalogue(World& world) : WorldModule(world) {
    kinds_.reserve(kDefinitions.size());
    for (size_t i = 0; i < kDefinitions.size(); ++i)
      kinds_.push_back(MakeKind(static_cast<int>(i) + 1, kDefinitions[i]));
  }

  const std::vector<ItemKind>& Kinds() {
    // Pictures drawn before the window opened reach the GPU once it is there.
    for (ItemKind& kind : kinds_) {
      auto* texture = static_cast<Texture2D*>(kind.picture->texture.get());
      if (texture->GlTexture() == 0) texture->Apply();
    }
    return kinds_;
  }

 private:
  std::vector<ItemKind> kinds_;
};

}  // namespace

const std::vector<ItemKind>& ItemKinds() {
  static const std::vector<ItemKind> none;
  World* world = World::CurrentOrNull();
  if (!world) {
    Log::Error("ItemKinds: there is no world to hold the item catalogue");
    return none;
  }
  return world->Module<ItemCatalogue>().Kinds();
}

const ItemKind* FindItemKind(int matchType) {
  for (const ItemKind& kind : ItemKinds())
    if (kind.matchType == matchType) return &kind;
  return nullptr;
}

std::optional<int> FindItemKindType(std::string_view name) {
  for (size_t i = 0; i < kDefinitions.size(); ++i)
    if (name == kDefinitions[i].name) return static_cast<int>(i) + 1;
  return std::nullopt;
}

std::vector<std::string_view> ItemKindNames() {
  std::vector<std::string_view> names;
  for (const KindDefinition& definition : kDefinitions) names.emplace_back(definition.name);
  return names;
}

}  // namespace korvo::content
