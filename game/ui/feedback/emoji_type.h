#pragma once
// EmojiType: the faces an emoji feedback can show.
#include <string_view>

namespace korvo::game {

enum class EmojiType : int {
  None = 0,
  Shy = 1,
  LipOutFace = 2,
  HeartEyes = 3,
  GlassFace = 4,
  SphereEyeLaugh = 5,
  SlitEye = 6,
  CrySmiling = 7,
  ElipticalEye = 8,
  SlitEye2 = 9,
  SweatingFace = 10,
  LoudCrying = 11,
  OneEyeSlit = 12,
  Muck = 13,
  RollCrySmiling = 14,
  SimpleSmile = 15,
  Sad = 16,
};

/// The value after the last face, for loops over every type.
constexpr int kEmojiTypeCount = 17;

/// The type's name ("HeartEyes"); "Unknown" for a value outside the list.
std::string_view EmojiTypeName(EmojiType emojiType);

}  // namespace korvo::game
