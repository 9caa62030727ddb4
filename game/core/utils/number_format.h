#pragma once
// Number texts in one fixed culture: "," groups thousands, "." separates
// decimals. Values are first taken to 15 significant digits (so that 1.005
// computed as 1005 / 1000 reads as the 1.005 a person expects), then rounded
// half away from zero.
#include <string>

namespace korvo::game {

/// "N0": thousands separators, no decimals, rounded (1234.5 -> "1,235"). NaN -> "NaN", infinities ->
/// "Infinity" / "-Infinity".
std::string FormatN0(double value);
/// Fixed decimals without grouping, rounded ("{0:0.00}" for 2: 1.005 -> "1.01").
std::string FormatFixed(double value, int decimals);

}  // namespace korvo::game
