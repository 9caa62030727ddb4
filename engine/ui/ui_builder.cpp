/*
 * Builds UI objects with their components already set up, one call per widget. Objects come from
 * Make, which picks the scene or the template store; Rect or Stretched adds the rectangle and the
 * parent, and the panel, backdrop and label calls put a graphic on top. The builder keeps no
 * pointer to what it makes. Its only state is the scene and the panel look, so WithPanelSprite
 * must come before the panels it should affect.
 */
#include "engine/ui/ui_builder.h"

#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "engine/world/game_object.h"

namespace korvo {

UiBuilder& UiBuilder::WithPanelSprite(std::shared_ptr<Sprite> sprite, float border) {
  panelSprite_ = std::move(sprite);
  panelBorder_ = border;
  return *this;
}

GameObject* UiBuilder::Make(const char* name) const {
  return scene_ ? GameObject::Create(name, *scene_) : GameObject::CreateTemplate(name);
}

RectTransform* UiBuilder::Rect(const char* name, Transform* parent, glm::vec2 position,
                               glm::vec2 size) const {
  auto* rect = Make(name)->AddComponent<RectTransform>();
  // A null parent is allowed and leaves the new object unparented.
  if (parent) rect->SetParent(parent, false);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* UiBuilder::Stretched(const char* name, Transform* parent) const {
  auto* rect = Make(name)->AddComponent<RectTransform>();
  if (parent) rect->SetParent(parent, false);
  rect->StretchToParent();
  return rect;
}

Image* UiBuilder::Panel(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                        Color color) const {
  auto* image = Rect(name, parent, position, size)->GetGameObject()->AddComponent<Image>();
  // Without a sprite the image keeps its default type and border; the colour applies in both
  // cases. One border value serves all four sides: 24 becomes (24, 24, 24, 24).
  if (panelSprite_) {
    image->SetSprite(panelSprite_);
    image->SetType(ImageType::Sliced);
    image->SetBorder(glm::vec4(panelBorder_));
  }
  image->SetColor(color);
  return image;
}

Image* UiBuilder::Backdrop(Transform* parent, Color color) const {
  auto* image = Stretched("Background", parent)->GetGameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

namespace {
Text* MakeLabel(GameObject* object, const std::string& content, float fontSize, Color color,
                FontStyle style) {
  auto* text = object->AddComponent<Text>();
  text->SetText(content);
  text->SetFontSize(fontSize);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetStyle(style);
  text->SetColor(color);
  // Lets a tap on the text reach what lies beneath it, such as the panel of a button.
  text->SetRaycastTarget(false);
  return text;
}
}  // namespace

Text* UiBuilder::Label(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                       const std::string& content, float fontSize, Color color, FontStyle style) const {
  return MakeLabel(Rect(name, parent, position, size)->GetGameObject(), content, fontSize, color, style);
}

Text* UiBuilder::Caption(Transform* parent, const std::string& content, float fontSize,
                         FontStyle style) const {
  return MakeLabel(Stretched("Label", parent)->GetGameObject(), content, fontSize, Color{1, 1, 1, 1}, style);
}

Button* UiBuilder::MakeButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size,
                              Color color, const std::string& caption, float fontSize) const {
  Image* image = Panel(name, parent, position, size, color);
  auto* button = image->GetGameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // The caption is a child of the panel and gets a copy of its size, so long text wraps inside the
  // button. Resizing the button later leaves the caption's rect as it was, unlike one made with
  // Caption, which stretches with its parent.
  Label("Caption", image->GetTransform(), {0, 0}, size, caption, fontSize);
  return button;
}

GameObject* UiBuilder::CanvasRoot(const char* name) const {
  GameObject* root = Make(name);
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasGroup>();
  return root;
}

}  // namespace korvo
