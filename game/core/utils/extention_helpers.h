#pragma once
// Number and text helpers: the abbreviation of large numbers for currency
// display, the last part of a dotted type name, clamped interpolation and
// remapping, and a colour's alpha.
#include <array>
#include <string>
#include <string_view>

#include "engine/render/color.h"

namespace korvo::game {

namespace detail {
// "aa" .. "zz": the two-letter suffixes, first letter major.
inline constexpr std::array<char, 26 * 26 * 2> kLetterPairs = [] {
  std::array<char, 26 * 26 * 2> pairs{};
  for (int i = 0; i < 26 * 26; ++i) {
    pairs[static_cast<size_t>(2 * i)] = static_cast<char>('a' + i / 26);
    pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('a' + i % 26);
  }
  return pairs;
}();
}  // namespace detail

struct ExtentionHelpers {
  /// Suffix n - 1 stands for 1000^n: "k", "m", "b", "t", "q", then "aa" .. "zz" (681 entries).
  static constexpr std::array<std::string_view, 681> CURRENCY_ABBREVATIONS = [] {
    std::array<std::string_view, 681> table{"k", "m", "b", "t", "q"};
    for (size_t i = 0; i < 26 * 26; ++i)
      table[5 + i] = std::string_view(detail::kLetterPairs.data() + 2 * i, 2);
    return table;
  }();
};

struct DoubleExtentions {
  /// Short text for a possibly huge number: 999 -> "999", 1234 -> "1.23k", 123456 -> "123k", 2.5e18 ->
  /// "2.50aa". Below 1000 (negatives included) and for NaN or infinity: the "N0" text.
  static std::string AbbrivateNum(double num);
};

struct StringExtentions {
  /// The text after the last "." ("korvo.game.SaveSystem" -> "SaveSystem"); the whole text without one.
  static std::string GetLastType(std::string_view fullTypeName);
};

struct FloatExtentions {
  /// start + (end - start) * t, t = value clamped to [0, 1].
  static double Lerp(float value, double start, double end);
  /// (value - from1) / (to1 - from1) * (to2 - from2) + from2, not clamped.
  static float Remap(float value, float from1, float to1, float from2, float to2);
};

struct ColorExtentions {
  /// The colour with its alpha (0..1) replaced.
  static Color SetAlpha(Color color, float alphaValue);
};

}  // namespace korvo::game
