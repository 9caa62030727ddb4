#pragma once
// EmojiFeedback: a feedback pop-up that shows an emoji picture, chosen by
// type from an EmojiSpriteData asset when it appears.
#include <memory>

#include "engine/ui/image.h"
#include "game/ui/feedback/base_feedback.h"
#include "game/ui/feedback/emoji_sprite_data.h"
#include "game/ui/feedback/emoji_type.h"

namespace korvo::game {

class EmojiFeedback : public BaseFeedback {
 public:
  EmojiFeedback() = default;
  EmojiFeedback(const EmojiFeedback& other);

  // ---- authored -------------------------------------------------------------
  Ref<Image> image;
  std::shared_ptr<EmojiSpriteData> emojiSpriteData;
  EmojiType emojiType = EmojiType::None;

  /// Chooses the face shown at the next appearance; returns this feedback.
  EmojiFeedback* SetEmojiType(EmojiType value);

  /// The base's idle look; the feedback counts as not set up again until it appears with an emoji.
  void SetDefaults() override;

 protected:
  /// Then logs the type's name and puts its picture on the image.
  void OnPreAppear() override;
};

}  // namespace korvo::game
