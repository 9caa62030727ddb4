/*
 * Turns an amount into label text in two stages, the number style first and then the optional
 * wrapper format, with the bare number as fallback.
 */
#include "game/economy/currency_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/utils/extention_helpers.h"
#include "game/core/utils/number_format.h"
#include "game/economy/currency_data.h"

namespace korvo::game {
namespace {

// Empty text counts as blank, since all_of holds on an empty range; the unsigned char parameter
// keeps isspace defined for bytes above 127.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string NumberText(const CurrencyData& currency, double value) {
  if (currency.willAbbrivate) return DoubleExtentions::AbbrivateNum(value);
  // "#" has no grouping and no decimals; 0 reads "0" here where "#" would leave nothing.
  return currency.willFormat ? FormatN0(value) : FormatFixed(value, 0);
}

}  // namespace

std::string CurrencyText(const CurrencyData& currency, double value) {
  std::string text = NumberText(currency, value);
  if (IsBlank(text)) text = "0";
  if (IsBlank(currency.specialFormat)) return text;
  try {
    // The format is parsed at run time: "{0} gold" turns "1,234" into "1,234 gold", while "{1}"
    // throws because only one argument is passed.
    return fmt::format(fmt::runtime(currency.specialFormat), text);
  } catch (const fmt::format_error& error) {
    Log::Error("CurrencyData '{}': the special format \"{}\" cannot be applied ({}); the plain number shows",
               currency.key, currency.specialFormat, error.what());
    return text;
  }
}

}  // namespace korvo::game
