#pragma once
// The text a currency panel shows for an amount.
#include <string>

namespace korvo::game {

class CurrencyData;

/// AbbrivateNum when the currency abbreviates, otherwise "N0" (grouped thousands) when it formats, else
/// plain digits ("#"); a blank result reads "0". A non-blank specialFormat is then applied with the
/// number text as its only argument ("{0} gold"); a format that cannot be applied is logged and skipped.
std::string CurrencyText(const CurrencyData& currency, double value);

}  // namespace korvo::game
