#include <algorithm>
#include <iterator>

#include "content/items/item_kind.h"
#include "content/items/item_shapes.h"
#include "content/items/kind_palette.h"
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
  shapes::ItemShape (*shape)();
  float slotFill = 1.0f;  // solid shapes look bigger than open ones of the same size: shrink them a little
  Color color{1.0f};      // the colour of a shape without a palette of its own
};

// Match types are the positions in this table, from 1: append new kinds at the end.
constexpr KindDefinition kDefinitions[] = {
    // The first kinds: plain primitives, kept for the levels and saves that name them.
    {"RedHeart", shapes::Heart, 1.0f, {0.90f, 0.16f, 0.22f, 1.0f}},
    {"YellowStar", shapes::Star, 1.0f, {1.00f, 0.82f, 0.10f, 1.0f}},
    {"BlueDrop", shapes::Drop, 1.0f, {0.16f, 0.45f, 0.95f, 1.0f}},
    {"GreenCube", shapes::Cube, 0.85f, {0.18f, 0.66f, 0.26f, 1.0f}},
    {"OrangeBall", shapes::Ball, 0.92f, {1.00f, 0.52f, 0.10f, 1.0f}},
    {"PurpleCone", shapes::Cone, 1.0f, {0.56f, 0.30f, 0.86f, 1.0f}},
    {"TealDonut", shapes::Donut, 1.0f, {0.08f, 0.76f, 0.76f, 1.0f}},
    {"PinkPill", shapes::Pill, 1.0f, {1.00f, 0.50f, 0.74f, 1.0f}},
    {"BrownBarrel", shapes::Barrel, 0.92f, {0.56f, 0.33f, 0.17f, 1.0f}},
    {"WhiteMoon", shapes::Moon, 1.0f, {0.96f, 0.95f, 0.90f, 1.0f}},
    {"LimeSnowman", shapes::Snowman, 1.0f, {0.64f, 0.92f, 0.20f, 1.0f}},
    {"BlackDumbbell", shapes::Dumbbell, 1.0f, {0.20f, 0.21f, 0.25f, 1.0f}},
    // Things a player names at a glance, each in its own colours.
    {"RedApple", shapes::RedApple, 0.95f},
    {"Banana", shapes::Banana},
    {"Cherries", shapes::Cherries},
    {"Strawberry", shapes::Strawberry},
    {"Carrot", shapes::Carrot},
    {"Mushroom", shapes::Mushroom},
    {"Pear", shapes::Pear},
    {"Lemon", shapes::Lemon},
    {"Watermelon", shapes::Watermelon},
    {"Cupcake", shapes::Cupcake},
    {"IceCream", shapes::IceCream},
    {"Lollipop", shapes::Lollipop},
    {"WrappedCandy", shapes::Candy},
    {"Cookie", shapes::Cookie},
    {"IcedDonut", shapes::IcedDonut},
    {"Teacup", shapes::Teacup},
    {"Mug", shapes::Mug, 0.92f},
    {"RubberDuck", shapes::RubberDuck},
    {"SoccerBall", shapes::SoccerBall, 0.92f},
    {"Basketball", shapes::Basketball, 0.92f},
    {"Dice", shapes::Dice, 0.85f},
    {"GiftBox", shapes::GiftBox, 0.88f},
    {"Crown", shapes::Crown},
    {"Gem", shapes::Gem},
    {"Key", shapes::Key},
    {"Bell", shapes::Bell},
    {"LightBulb", shapes::LightBulb},
    {"Pencil", shapes::Pencil},
    {"TeddyBear", shapes::TeddyHead, 0.95f},
    {"Fish", shapes::Fish},
    {"Cactus", shapes::Cactus},
};

ItemKind MakeKind(int matchType, const KindDefinition& definition) {
  shapes::ItemShape shape = definition.shape();
  ItemKind kind;
  kind.matchType = matchType;
  kind.name = definition.name;
  kind.mesh = shape.mesh;
  meshes::AddSquash(*kind.mesh, kItemSquash, std::string(game::kLandingSquashShape));
  if (shape.palette.empty()) {
    shape.palette.push_back(definition.color);
    PaintMesh(*kind.mesh, 0);
  }
  kind.palette = MakePaletteTexture(shape.palette);
  kind.colours = shape.palette;
  kind.material = Material::Create(Color{1.0f, 1.0f, 1.0f, 1.0f});
  kind.material->name = definition.name;
  kind.material->mainTexture = kind.palette;
  kind.collider = std::move(shape.collider);
  // Every kind fills the same share of its slot, centred on the slot's point.
  const Bounds& bounds = shape.mesh->GetBounds();
  const float largest = 2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
  kind.slotScale = largest > 0.0f ? kSlotFill * definition.slotFill / largest : 1.0f;
  kind.slotOffset = -bounds.center * kind.slotScale;
  kind.pictureView = shape.pictureView;
  return kind;
}

void UploadIfNeeded(Texture2D& texture) {
  if (texture.GlTexture() == 0) texture.Apply();
}

/// The catalogue of one world: its meshes and textures belong to that world's window.
/// A kind is built the first time it is asked for: the start shows a handful
/// of kinds, and building all of them there cost a browser's boot a tenth.
class ItemCatalogue : public WorldModule {
 public:
  explicit ItemCatalogue(World& world)
      : WorldModule(world), kinds_(std::size(kDefinitions)), built_(std::size(kDefinitions), false) {}

  const std::vector<ItemKind>& Kinds() {
    for (size_t i = 0; i < kinds_.size(); ++i) Ready(i);
    return kinds_;
  }

  const ItemKind* Kind(int matchType) {
    if (matchType < 1 || static_cast<size_t>(matchType) > kinds_.size()) return nullptr;
    return &Ready(static_cast<size_t>(matchType) - 1);
  }

 private:
  ItemKind& Ready(size_t index) {
    ItemKind& kind = kinds_[index];
    if (!built_[index]) {
      kind = MakeKind(static_cast<int>(index) + 1, kDefinitions[index]);
      built_[index] = true;
    }
    // Textures made before the window opened reach the GPU once it is there.
    if (kind.picture) UploadIfNeeded(static_cast<Texture2D&>(*kind.picture->texture));
    UploadIfNeeded(*kind.palette);
    return kind;
  }

  std::vector<ItemKind> kinds_;  // sized once: the kinds' addresses never change
  std::vector<bool> built_;
};

ItemCatalogue* CurrentCatalogue() {
  World* world = World::CurrentOrNull();
  if (!world) {
    Log::Error("ItemKinds: there is no world to hold the item catalogue");
    return nullptr;
  }
  return &world->Module<ItemCatalogue>();
}

}  // namespace

const std::vector<ItemKind>& ItemKinds() {
  static const std::vector<ItemKind> none;
  ItemCatalogue* catalogue = CurrentCatalogue();
  return catalogue ? catalogue->Kinds() : none;
}

size_t ItemKindCount() { return std::size(kDefinitions); }

const std::shared_ptr<Sprite>& ItemPicture(const ItemKind& kind) {
  if (!kind.picture) {
    kind.picture = DrawItemPicture(*kind.mesh, *kind.palette, kind.pictureView);
    UploadIfNeeded(static_cast<Texture2D&>(*kind.picture->texture));
  }
  return kind.picture;
}

const ItemKind* FindItemKind(int matchType) {
  ItemCatalogue* catalogue = CurrentCatalogue();
  return catalogue ? catalogue->Kind(matchType) : nullptr;
}

std::optional<int> FindItemKindType(std::string_view name) {
  for (size_t i = 0; i < std::size(kDefinitions); ++i)
    if (name == kDefinitions[i].name) return static_cast<int>(i) + 1;
  return std::nullopt;
}

std::vector<std::string_view> ItemKindNames() {
  std::vector<std::string_view> names;
  for (const KindDefinition& definition : kDefinitions) names.emplace_back(definition.name);
  return names;
}

}  // namespace korvo::content
