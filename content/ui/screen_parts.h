#pragma once
// Parts the authored screens and the settings card share: rounded panels,
// chunky buttons (a darker lip under the face) and icons on them.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/ui_builder.h"

namespace korvo {
class Button;
class Image;
class Scene;
class Texture2D;
class Transform;
struct Sprite;
}  // namespace korvo

namespace korvo::game::screen_parts {

/// Builds panels with corners of `radius` reference pixels, up to 48 (a fresh texture per call),
/// into `scene` (none: the template store).
UiBuilder Rounded(int radius, Scene* scene = nullptr);
/// A white icon sprite made from a texture of the icon pictures.
std::shared_ptr<Sprite> IconSprite(std::shared_ptr<Texture2D> texture);
/// An image of the sprite that never takes taps.
Image* Icon(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
            std::shared_ptr<Sprite> sprite, Color tint = Color{1, 1, 1, 1});
/// A button named `name` on a darker lip; its face (the button's graphic) is a child named "Face".
/// Children for the face (captions, icons) go under the returned button's face: see Face().
Button* ChunkyButton(const UiBuilder& rounded, const char* name, Transform* parent, glm::vec2 position,
                     glm::vec2 size, Color color);
/// The face of a chunky button, where its caption and icon go.
Transform* Face(Button& button);
/// A chunky button with a caption.
Button* CaptionButton(const UiBuilder& rounded, const char* name, Transform* parent, glm::vec2 position,
                      glm::vec2 size, Color color, const std::string& caption, float fontSize);
/// A chunky button showing an icon of `iconSize` reference pixels.
Button* IconButton(const UiBuilder& rounded, const char* name, Transform* parent, glm::vec2 position,
                   glm::vec2 size, Color color, std::shared_ptr<Sprite> icon, float iconSize);
/// The colour darkened by `factor` (0..1), alpha kept.
Color Darker(Color color, float factor);

}  // namespace korvo::game::screen_parts
