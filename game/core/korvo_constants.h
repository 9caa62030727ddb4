#pragma once
// KorvoConstants: the game's table of fixed names, texts, durations and ids.
#include <string_view>

namespace korvo::game {

struct KorvoConstants {
  /// Name of a shader's emission colour property.
  static constexpr std::string_view SHADER_EMISSION_COLOR = "_EmissionColor";
  /// Key of the gold currency.
  static constexpr std::string_view GOLD_CURRENCY = "GOLD";
  /// Seconds of clock left per extra star when the goals are met.
  static constexpr float EXTRA_STAR_FOR_PER_DURATION = 60.0f;
  /// Seconds (scaled) a combo level lasts without a further merge.
  static constexpr float COMBO_DURATION = 5.0f;
  /// Fail reason of a full tray; the failed window picks its picture by it.
  static constexpr std::string_view GAME_END_DATA_OUT_OF_SLOTS_TEXT = "OUT OF SPACE!";
  /// Fail reason of an empty clock.
  static constexpr std::string_view GAME_END_DATA_OUT_OF_TIME_TEXT = "OUT OF TIME!";
  static constexpr int SLOT_MOVE_ID = 57241;
  static constexpr int SLIDE_ON_PIPE_ID = 12315;
  static constexpr int SCALE_ID = 32456;
};

}  // namespace korvo::game
