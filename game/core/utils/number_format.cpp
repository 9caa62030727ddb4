#include "game/core/utils/number_format.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace korvo::game {
namespace {

/// Decimal digits of |value| rounded to `decimals` places; integer and fraction parts.
struct Digits {
  std::string integer;   // at least "0"
  std::string fraction;  // exactly `decimals` digits
};

Digits RoundedDigits(double magnitude, int decimals) {
  // 15 significant digits: "d.dddddddddddddde+XX".
  const std::string scientific = fmt::format("{:.14e}", magnitude);
  std::string digits;
  for (char c : scientific.substr(0, scientific.find('e')))
    if (c != '.') digits += c;
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  // digits represent 0.d1d2... x 10^(exponent + 1); pad so the integer part and
  // the kept decimals (plus one rounding digit) exist.
  int integerDigits = exponent + 1;
  if (integerDigits < 1) {
    digits.insert(0, static_cast<size_t>(1 - integerDigits), '0');
    integerDigits = 1;
  }
  const size_t keep = static_cast<size_t>(integerDigits + decimals);
  if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
  const bool roundUp = digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    size_t i = keep;
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++integerDigits;
      }
    }
  }
  Digits result;
  result.integer = digits.substr(0, static_cast<size_t>(integerDigits));
  result.fraction = digits.substr(static_cast<size_t>(integerDigits));
  // Strip leading zeros of the integer part, keep one.
  const size_t first = result.integer.find_first_not_of('0');
  result.integer = first == std::string::npos ? "0" : result.integer.substr(first);
  return result;
}

bool IsZero(const Digits& digits) {
  return digits.integer == "0" && digits.fraction.find_first_not_of('0') == std::string::npos;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::string FormatN0(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  const Digits digits = RoundedDigits(std::fabs(value), 0);
  std::string grouped;
  const size_t length = digits.integer.size();
  for (size_t i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) grouped += ',';
    grouped += digits.integer[i];
  }
  // A value that rounds to zero reads "0", never "-0".
  if (value < 0 && !IsZero(digits)) grouped.insert(grouped.begin(), '-');
  return grouped;
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  const Digits digits = RoundedDigits(std::fabs(value), decimals);
  std::string text = digits.integer;
  if (decimals > 0) text += "." + digits.fraction;
  if (value < 0 && !IsZero(digits)) text.insert(text.begin(), '-');
  return text;
}

}  // namespace korvo::game
