#pragma once
// Templates of the feedback pop-ups, built from engine UI parts so that
// content can put them into FeedbackSystem's template list. Each is an
// inactive tree outside every scene: a small window (not taking taps) whose
// child "Content" is the animated label. Pictures are drawn in code.
#include <memory>
#include <vector>

#include "engine/world/object.h"
#include "game/ui/feedback/emoji_feedback.h"
#include "game/ui/feedback/emoji_sprite_data.h"
#include "game/ui/feedback/text_feedback.h"

namespace korvo::game {

/// Every face of EmojiType but None, each `size` x `size` pixels.
std::shared_ptr<EmojiSpriteData> BuildEmojiSpriteData(int size = 128);
/// Dark bold text on a white bubble, 520 x 170 canvas units.
TextFeedback* BuildTextFeedbackTemplate();
/// A face 220 x 220 canvas units, its pictures from `emojiSpriteData` (null: built here).
EmojiFeedback* BuildEmojiFeedbackTemplate(std::shared_ptr<EmojiSpriteData> emojiSpriteData = nullptr);

/// Both, for FeedbackSystem::feedbackPrefabs.
std::vector<Ref<BaseFeedback>> BuildFeedbackTemplates();

}  // namespace korvo::game
