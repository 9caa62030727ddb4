#include "game/ui/feedback/text_feedback.h"

#include "engine/tween/tweens.h"

namespace korvo::game {

TextFeedback::TextFeedback(const TextFeedback& other)
    : IWindow(other),
      BaseFeedback(other),
      textLabel(other.textLabel),
      text(other.text),
      characterSpacing(other.characterSpacing),
      color(other.color) {}

void TextFeedback::SetDefaults() {
  BaseFeedback::SetDefaults();
  text = "Feedback";
  characterSpacing = 0.0f;
  color = ::korvo::Color(0.0f, 0.0f, 0.0f, 1.0f);
  if (::korvo::Text* label = textLabel.Get()) label->SetCharacterSpacing(0.0f);
}

void TextFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  ::korvo::Text* label = textLabel.Get();
  if (!label) return;
  label->SetText(text);
  label->SetColor(color);
  // The letters spread while the label is on screen (identified by content,
  // so it stops with the rest of the animation) and close up at the next use.
  label->SetCharacterSpacing(0.0f);
  if (characterSpacing == 0.0f) return;
  Tween spread = Tweens::Property(label, &::korvo::Text::CharacterSpacing,
                                  &::korvo::Text::SetCharacterSpacing, characterSpacing, duration);
  if (content) spread.SetTarget(content.Get());
}

}  // namespace korvo::game
