#include "game/ui/feedback/emoji_feedback.h"

#include "engine/core/log.h"

namespace korvo::game {

EmojiFeedback::EmojiFeedback(const EmojiFeedback& other)
    : IWindow(other),
      BaseFeedback(other),
      image(other.image),
      emojiSpriteData(other.emojiSpriteData),
      emojiType(other.emojiType) {}

EmojiFeedback* EmojiFeedback::SetEmojiType(EmojiType value) {
  emojiType = value;
  return this;
}

void EmojiFeedback::SetDefaults() {
  BaseFeedback::SetDefaults();
  isInitialized = false;
}

void EmojiFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  Log::Info("{}", EmojiTypeName(emojiType));
  Image* picture = image.Get();
  if (!picture) return;
  std::shared_ptr<Sprite> sprite = emojiSpriteData ? emojiSpriteData->GetSprite(emojiType) : nullptr;
  // An image without a sprite would draw a plain rectangle: a missing face shows nothing instead.
  picture->SetEnabled(sprite != nullptr);
  picture->SetSprite(std::move(sprite));
}

}  // namespace korvo::game
