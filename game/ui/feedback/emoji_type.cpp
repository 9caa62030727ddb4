/*
 * Turns an emoji type into a printable name, using its numeric value as a table index.
 */
#include "game/ui/feedback/emoji_type.h"

#include <array>

namespace korvo::game {

std::string_view EmojiTypeName(EmojiType emojiType) {
  // The order must follow the enum's values: HeartEyes is 3, so it reads the fourth entry.
  static constexpr std::array<std::string_view, kEmojiTypeCount> kNames = {
      "None",       "Shy",        "LipOutFace",     "HeartEyes",   "GlassFace",    "SphereEyeLaugh",
      "SlitEye",    "CrySmiling", "ElipticalEye",   "SlitEye2",    "SweatingFace", "LoudCrying",
      "OneEyeSlit", "Muck",       "RollCrySmiling", "SimpleSmile", "Sad"};
  const int index = static_cast<int>(emojiType);
  if (index < 0 || index >= kEmojiTypeCount) return "Unknown";
  return kNames[static_cast<size_t>(index)];
}

}  // namespace korvo::game
