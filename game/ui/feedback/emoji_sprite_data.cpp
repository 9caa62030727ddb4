/*
 * Finds an emoji's picture by scanning the records in order, so with duplicate types the earlier
 * one wins.
 */
#include "game/ui/feedback/emoji_sprite_data.h"

namespace korvo::game {

std::shared_ptr<Sprite> EmojiSpriteData::GetSprite(EmojiType emojiType) const {
  for (const EmojiDetail& detail : emojiDetails)
    if (detail.type == emojiType) return detail.emojiSprite;
  return nullptr;
}

}  // namespace korvo::game
