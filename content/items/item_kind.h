#pragma once
// The kinds of pickable item in a match level: shape, colour, collider, tray
// pose and UI picture. The catalogue belongs to the current world (its meshes
// and textures live on that world's GPU context) and is built on first use;
// every copy of a kind shares its mesh, material and picture.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/items/item_picture.h"
#include "engine/physics/compound_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"

namespace korvo {
class GameObject;
}

namespace korvo::content {

/// The physics shape of a kind, in the item's local units: a few primitives
/// that hug the drawn shape (one CompoundCollider on the item).
struct ItemCollider {
  std::vector<ColliderPart> parts;
};

struct ItemKind {
  int matchType = 0;  // stable, 1..N; equal types match
  std::string name;   // what a player calls it, e.g. "RedApple", "Cupcake"
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // white, its texture the kind's palette
  std::shared_ptr<Texture2D> palette;  // the kind's colours (kind_palette.h)
  std::vector<Color> colours;          // the palette's colours by cell; the first is the main one
  ItemCollider collider;
  float slotScale = 1.0f;      // uniform scale in a tray slot (about 1 unit wide)
  glm::vec3 slotOffset{0.0f};  // local offset in the slot that centres the shape
  PictureView pictureView;     // how its UI picture looks at it
  // Drawn on first use, through ItemPicture(): a level shows a few of the kinds.
  mutable std::shared_ptr<Sprite> picture;
};

/// Largest side of an item in the heap, world units.
inline constexpr float kItemSize = 0.8f;

// Light, grippy and damped, so that a dropped heap stops sliding and rolling
// within a few seconds instead of creeping towards the bowl's walls.
inline constexpr float kItemMass = 0.5f;         // kilograms
inline constexpr float kItemDrag = 0.2f;         // fraction of speed lost per second
inline constexpr float kItemAngularDrag = 0.8f;  // fraction of spin lost per second
inline constexpr float kItemFriction = 0.7f;

/// Every kind, ordered by match type, each built on first use. Empty (logged) without a current world.
const std::vector<ItemKind>& ItemKinds();
/// How many kinds there are, without building any.
size_t ItemKindCount();
/// The kind's flat icon for the UI, drawn on the CPU the first time it is
/// asked for (drawing every kind's at the start took most of the boot).
const std::shared_ptr<Sprite>& ItemPicture(const ItemKind& kind);
/// The kind of a match type (building only that one), or null.
const ItemKind* FindItemKind(int matchType);
/// The match type of a kind's name ("GreenCube"), without building anything; none for an unknown name.
std::optional<int> FindItemKindType(std::string_view name);
/// Every kind's name, by match type.
std::vector<std::string_view> ItemKindNames();

/// An inactive template of the kind (outside every scene): mesh, a dynamic
/// rigid body tuned to settle in a heap, the collider, and a disabled outline.
GameObject* BuildItemTemplate(const ItemKind& kind);

}  // namespace korvo::content
