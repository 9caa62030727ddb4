#pragma once
// UiBuilder: terse construction of UI trees in code, the way an editor would
// lay them out. Objects go into a scene, or (scene null) into the template
// store, so the same calls build live screens and templates to copy.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/text.h"

namespace korvo {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Sprite;
class Transform;

class UiBuilder {
 public:
  explicit UiBuilder(Scene* scene = nullptr) : scene_(scene) {}

  /// Panels drawn with this sprite, nine-sliced by `border` pixels (none: plain rectangles).
  UiBuilder& WithPanelSprite(std::shared_ptr<Sprite> sprite, float border);

  GameObject* Make(const char* name) const;
  /// A rectangle centred on its parent's centre (move its anchors to pin it elsewhere).
  RectTransform* Rect(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) const;
  /// A rectangle filling its parent.
  RectTransform* Stretched(const char* name, Transform* parent) const;
  Image* Panel(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color) const;
  /// A full-size image under `parent`.
  Image* Backdrop(Transform* parent, Color color) const;
  /// A bold centred label that never takes taps.
  Text* Label(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
              const std::string& content, float fontSize, Color color = Color{1, 1, 1, 1},
              FontStyle style = FontStyle::Bold) const;
  /// A label filling its parent.
  Text* Caption(Transform* parent, const std::string& content, float fontSize,
                FontStyle style = FontStyle::Bold) const;
  /// A coloured panel with a button and a caption.
  Button* MakeButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, Color color,
                     const std::string& caption, float fontSize = 64.0f) const;
  /// The root of a screen: a rectangle, a scaler matching width and height
  /// half-and-half at 1080 x 1920 reference pixels, a canvas and a canvas group.
  GameObject* CanvasRoot(const char* name) const;

 private:
  Scene* scene_;
  std::shared_ptr<Sprite> panelSprite_;
  float panelBorder_ = 0.0f;
};

}  // namespace korvo
