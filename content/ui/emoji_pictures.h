#pragma once
// Procedural pictures of the emoji faces: a round yellow face with its
// features drawn as soft-edged shapes, one texture per call (a few
// milliseconds; made when the templates are built).
#include <memory>

#include "game/ui/feedback/emoji_type.h"

namespace korvo {
class Texture2D;
}

namespace korvo::game {

/// The face of `emojiType`, `size` x `size` pixels on clear; null for EmojiType::None
/// and for values outside the list.
std::shared_ptr<Texture2D> MakeEmojiTexture(EmojiType emojiType, int size);

}  // namespace korvo::game
