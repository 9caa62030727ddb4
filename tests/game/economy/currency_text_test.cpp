// The number formats of currency labels.
#include "game/economy/currency_text.h"

#include <gtest/gtest.h>

#include "game/economy/currency_data.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/support/expected_log.h"

namespace korvo::game::testing {
namespace {
using korvo::testing::ExpectedErrors;

// Checks how CurrencyText turns an amount into a label under the currency's settings:
// abbreviation, digit grouping and a special format wrapped around the number. One table runs
// through combinations of the three, and a second test feeds formats that cannot be applied.
class CurrencyTextTest : public EconomyTest {};

TEST_F(CurrencyTextTest, FormatsFollowTheCurrencysSettings) {
  // With abbreviation on, 1234 and 123456 keep three digits as 1.23k and 123k, while 999 stays
  // whole. With it off, 1234567.6 is rounded up and `format` decides whether the thousands get
  // commas.
  const struct {
    bool abbreviate, format;
    const char* special;
    double value;
    const char* text;
  } rows[] = {
      {true, true, "", 999, "999"},
      {true, true, "", 1234, "1.23k"},
      {true, false, "", 123456, "123k"},
      {true, true, "", 2.5e18, "2.50aa"},
      {false, true, "", 1234567.6, "1,234,568"},
      {false, false, "", 1234567.6, "1234568"},
      {false, false, "", 0, "0"},  // "#" alone would leave the label empty
      {false, true, "", 0, "0"},
      {false, false, "", -42, "-42"},
      {true, true, "{0} gold", 1250, "1.25k gold"},
      {false, true, "x{0}!", 1250, "x1,250!"},
      {false, false, "{0} ({0})", 0, "0 (0)"},
      {true, true, "   ", 1250, "1.25k"},  // blank: no format
  };
  for (const auto& row : rows) {
    CurrencyData currency;
    currency.willAbbrivate = row.abbreviate;
    currency.willFormat = row.format;
    currency.specialFormat = row.special;
    EXPECT_EQ(CurrencyText(currency, row.value), row.text)
        << row.value << " abbreviate " << row.abbreviate << " format " << row.format << " special '"
        << row.special << "'";
  }
}

TEST_F(CurrencyTextTest, AFormatThatCannotBeAppliedShowsThePlainNumber) {
  ExpectedErrors errors;
  CurrencyData currency;
  currency.key = "GOLD";
  // Each fails in its own way: {1} names an argument that is not passed, {0 is never closed, and
  // {:d} asks for an integer. The label falls back to 1.25k, and each failure logs one error.
  for (const char* broken : {"{1} gold", "{0", "gold {:d}"}) {
    currency.specialFormat = broken;
    EXPECT_EQ(CurrencyText(currency, 1250), "1.25k") << broken;
  }
  EXPECT_EQ(log.Count(LogType::Error), 3);
  EXPECT_TRUE(log.Contains(LogType::Error, "special format \"{1} gold\""));
}

}  // namespace
}  // namespace korvo::game::testing
