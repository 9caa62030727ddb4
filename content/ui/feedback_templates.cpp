/*
 * Builds the feedback pop-ups as trees of UI parts that belong to no scene. Root makes what both
 * share: a window that ignores taps, the feedback component on it and the "Content" child the
 * component refers to. The two template functions hang their visuals under that child and fill in
 * the component's other references, and BuildFeedbackTemplates returns both as one list.
 */
#include "content/ui/feedback_templates.h"

#include "content/ui/emoji_pictures.h"
#include "content/ui/palette.h"
#include "content/ui/tutorial_pictures.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"

namespace korvo::game {
namespace {

constexpr Color kBubble{1.0f, 1.0f, 1.0f, 1.0f};

const UiBuilder feedbackUi;  // templates: outside every scene

/// The window: a rectangle of `size` with a group that never takes taps, and its animated "Content".
template <class T>
T* Root(const char* name, glm::vec2 size) {
  RectTransform* rect = feedbackUi.Rect(name, nullptr, {0.0f, 0.0f}, size);
  auto* group = rect->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  // T needs a `content` member that can hold the RectTransform made below.
  auto* feedback = rect->GetGameObject()->AddComponent<T>();
  RectTransform* content = feedbackUi.Stretched("Content", rect);
  content->SetLocalScale(glm::vec3(0.0f));  // the idle look until it pops
  feedback->content = content;
  return feedback;
}

}  // namespace

std::shared_ptr<EmojiSpriteData> BuildEmojiSpriteData(int size) {
  auto data = std::make_shared<EmojiSpriteData>();
  // Values without a picture give null and are left out, so an entry is identified by the type
  // stored in it, not by its position. A size of zero or less leaves the list empty.
  for (int value = 1; value < kEmojiTypeCount; ++value) {
    const auto type = static_cast<EmojiType>(value);
    if (std::shared_ptr<Texture2D> texture = MakeEmojiTexture(type, size))
      data->emojiDetails.push_back({Sprite::Create(std::move(texture)), type});
  }
  return data;
}

TextFeedback* BuildTextFeedbackTemplate() {
  // The window leaves 10 units round the bubble, enough for a shadow shifted by 6 and 8.
  auto* feedback = Root<TextFeedback>("TextFeedback", {520.0f, 170.0f});
  Transform* content = feedback->content.Get();
  // The corner radius and the slicing border are the same 40 and must change together.
  const UiBuilder bubbles = UiBuilder().WithPanelSprite(Sprite::Create(MakeCardTexture(96, 40)), 40.0f);
  // A soft shadow under the bubble keeps it apart from a light background.
  bubbles.Panel("Shadow", content, {6.0f, -8.0f}, {500.0f, 150.0f}, palette::kDropShadow)
      ->SetRaycastTarget(false);
  bubbles.Panel("Bubble", content, {0.0f, 0.0f}, {500.0f, 150.0f}, kBubble)->SetRaycastTarget(false);
  Text* label = feedbackUi.Label("Text", content, {0.0f, 0.0f}, {480.0f, 140.0f}, "Feedback", 84.0f,
                                 Color{0.0f, 0.0f, 0.0f, 1.0f});
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  feedback->textLabel = label;
  return feedback;
}

EmojiFeedback* BuildEmojiFeedbackTemplate(std::shared_ptr<EmojiSpriteData> emojiSpriteData) {
  auto* feedback = Root<EmojiFeedback>("EmojiFeedback", {220.0f, 220.0f});
  Image* image =
      feedbackUi.Panel("Emoji", feedback->content.Get(), {0.0f, 0.0f}, {220.0f, 220.0f}, Color{1.0f});
  image->SetRaycastTarget(false);
  image->SetPreserveAspect(true);
  image->SetEnabled(false);  // no face until one is chosen
  feedback->image = image;
  // Without data from the caller, the whole set of faces is drawn again for this template.
  feedback->emojiSpriteData = emojiSpriteData ? std::move(emojiSpriteData) : BuildEmojiSpriteData();
  return feedback;
}

std::vector<Ref<BaseFeedback>> BuildFeedbackTemplates() {
  return {BuildTextFeedbackTemplate(), BuildEmojiFeedbackTemplate()};
}

}  // namespace korvo::game
