/*
 * Assembles the icons and buttons that screens are made of. ChunkyButton lays a face over a darker
 * lip, and CaptionButton and IconButton build on it, using Face to find where their text or
 * picture goes. The button panels come from the builder the caller passes in, such as one from
 * Rounded, while icons and captions come from plainParts.
 */
#include "content/ui/screen_parts.h"

#include <utility>

#include "content/ui/tutorial_pictures.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"

namespace korvo::game::screen_parts {
namespace {

const UiBuilder plainParts;  // templates: outside every scene

/// How far the lip shows under a button's face, as a share of its height.
constexpr float kLipShare = 0.09f;

}  // namespace

UiBuilder Rounded(int radius, Scene* scene) {
  // The texture's corner radius is its slicing border, so a panel's corners
  // keep their radius whatever its size.
  constexpr int kTexture = 96;
  // The borders leave 96 - 2 * radius pixels of the texture to stretch, 16 for a radius of 40, so
  // the radius should stay below 48.
  UiBuilder builder(scene);
  builder.WithPanelSprite(Sprite::Create(MakeCardTexture(kTexture, radius)), static_cast<float>(radius));
  return builder;
}

std::shared_ptr<Sprite> IconSprite(std::shared_ptr<Texture2D> texture) {
  return Sprite::Create(std::move(texture));
}

Image* Icon(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
            std::shared_ptr<Sprite> sprite, Color tint) {
  Image* image = plainParts.Panel(name, parent, position, size, tint);
  image->SetSprite(std::move(sprite));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

Color Darker(Color color, float factor) {
  // Alpha is kept as it is. Nothing is clamped, so a factor above 1 can push a channel past 1.
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Button* ChunkyButton(const UiBuilder& rounded, const char* name, Transform* parent, glm::vec2 position,
                     glm::vec2 size, Color color) {
  Image* lip = rounded.Panel(name, parent, position, size, Darker(color, 0.68f));
  auto* button = lip->GetGameObject()->AddComponent<Button>();
  // For a height of 100 the lip is 9 and the face 91, raised by 4.5: its top is at 4.5 + 45.5 =
  // 50, level with the lip's, and its bottom at -41 leaves 9 showing.
  const float lipHeight = size.y * kLipShare;
  Image* face =
      rounded.Panel("Face", lip->GetTransform(), {0, lipHeight * 0.5f}, {size.x, size.y - lipHeight}, color);
  face->SetRaycastTarget(false);  // the lip under it takes the tap for the whole button
  button->targetGraphic = face;
  return button;
}

Transform* Face(Button& button) {
  Transform* root = button.GetTransform();
  // The face is found as the first child, so ChunkyButton must add nothing before it, or captions
  // and icons would land on the wrong part. A button without children serves as its own face.
  return root->ChildCount() > 0 ? root->GetChild(0) : root;
}

Button* CaptionButton(const UiBuilder& rounded, const char* name, Transform* parent, glm::vec2 position,
                      glm::vec2 size, Color color, const std::string& caption, float fontSize) {
  Button* button = ChunkyButton(rounded, name, parent, position, size, color);
  plainParts.Caption(Face(*button), caption, fontSize);
  return button;
}

Button* IconButton(const UiBuilder& rounded, const char* name, Transform* parent, glm::vec2 position,
                   glm::vec2 size, Color color, std::shared_ptr<Sprite> icon, float iconSize) {
  Button* button = ChunkyButton(rounded, name, parent, position, size, color);
  Icon("Icon", Face(*button), {0, 0}, {iconSize, iconSize}, std::move(icon));
  return button;
}

}  // namespace korvo::game::screen_parts
