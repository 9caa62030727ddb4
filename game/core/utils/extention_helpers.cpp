/*
 * Turns large numbers into short suffixed texts and offers small stateless helpers for type names,
 * interpolation and colours. The abbreviation scales by a power of 1000, keeps a few characters
 * and adds a table suffix, falling back to FormatN0 when none applies.
 */
#include "game/core/utils/extention_helpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/core/utils/number_format.h"

namespace korvo::game {

std::string DoubleExtentions::AbbrivateNum(double num) {
  // NaN and infinity have no power of 1000 to index the table with: they read
  // as their "N0" text, like small numbers.
  if (!(num >= 1000.0) || !std::isfinite(num)) return FormatN0(num);
  const double power = std::floor(std::log(num) / 6.907755278982137);
  // Checked before the cast to int, so that n - 1 is a valid table index.
  if (power < 1.0 || power > static_cast<double>(ExtentionHelpers::CURRENCY_ABBREVATIONS.size()))
    return FormatN0(num);
  const int n = static_cast<int>(power);
  const double mantissa = num / std::pow(1000.0, n);
  // The cut truncates after rounding: 12345 gives 12.345, "12.35", then "12.3"; 123456 gives
  // "123.46", then "123.", whose trailing point is trimmed below.
  std::string text = FormatFixed(mantissa, 2).substr(0, 4);
  const size_t first = text.find_first_not_of('.');
  const size_t last = text.find_last_not_of('.');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  return fmt::format("{0}{1}", text, ExtentionHelpers::CURRENCY_ABBREVATIONS[static_cast<size_t>(n - 1)]);
}

std::string StringExtentions::GetLastType(std::string_view fullTypeName) {
  const size_t dot = fullTypeName.rfind('.');
  return std::string(dot == std::string_view::npos ? fullTypeName : fullTypeName.substr(dot + 1));
}

double FloatExtentions::Lerp(float value, double start, double end) {
  const double t = std::clamp(static_cast<double>(value), 0.0, 1.0);
  return start + (end - start) * t;
}

float FloatExtentions::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

Color ColorExtentions::SetAlpha(Color color, float alphaValue) {
  color.a = alphaValue;
  return color;
}

}  // namespace korvo::game
