#pragma once
// EmojiSpriteData: the data asset that pairs each emoji type with its picture.
#include <memory>
#include <vector>

#include "game/ui/feedback/emoji_type.h"

namespace korvo {
struct Sprite;
}

namespace korvo::game {

struct EmojiDetail {
  std::shared_ptr<Sprite> emojiSprite;
  EmojiType type = EmojiType::None;
};

class EmojiSpriteData {
 public:
  std::vector<EmojiDetail> emojiDetails;

  /// The sprite of the first record of that type; null when there is none.
  std::shared_ptr<Sprite> GetSprite(EmojiType emojiType) const;
};

}  // namespace korvo::game
