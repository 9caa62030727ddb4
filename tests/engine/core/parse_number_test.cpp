/*
 * Pins down which text ParseNumber accepts for double, float and int: the whole string must be one
 * number that fits the target type. Failure returns false and leaves the target as it was, which
 * the tests check by giving it a known value first.
 */
#include "engine/core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace korvo {
namespace {

struct FloatCase {
  std::string text;
  bool ok;
  double expected;
};

TEST(ParseNumber, FloatingPointTakesWholeDecimalTextOnly) {
  const FloatCase cases[] = {
      {"0", true, 0.0},    {"1.5", true, 1.5},   {"-2.25", true, -2.25}, {"1e3", true, 1000.0},
      {".5", true, 0.5},   {"", false, 0},       {" 1", false, 0},       {"1 ", false, 0},
      {"+1", false, 0},    {"0x10", false, 0},   {"1.5s", false, 0},     {"abc", false, 0},
      {"1e999", false, 0}, {"-1e999", false, 0}, {"1e-999", false, 0},   {"--1", false, 0},
  };
  for (const FloatCase& c : cases) {
    // No case expects -7, so a write made on failure would show.
    double value = -7.0;
    EXPECT_EQ(ParseNumber(c.text, value), c.ok) << "'" << c.text << "'";
    EXPECT_DOUBLE_EQ(value, c.ok ? c.expected : -7.0)
        << "'" << c.text << "' must leave a failed value untouched";
    float single = -7.0f;
    EXPECT_EQ(ParseNumber(c.text, single), c.ok) << "float '" << c.text << "'";
  }
}

TEST(ParseNumber, FloatRangeIsTheFloatsOwn) {
  float value = 0;
  // A float ends near 3.4e38, a double near 1.8e308.
  EXPECT_FALSE(ParseNumber("1e39", value));
  double wide = 0;
  EXPECT_TRUE(ParseNumber("1e39", wide));
}

TEST(ParseNumber, IntegersKeepFromCharsRules) {
  int value = 3;
  EXPECT_TRUE(ParseNumber("42", value));
  EXPECT_EQ(value, 42);
  // "4" alone would parse; the unread ".2" makes it a refusal.
  EXPECT_FALSE(ParseNumber("4.2", value));
  EXPECT_FALSE(ParseNumber("99999999999", value));
  EXPECT_FALSE(ParseNumber("-", value));
  EXPECT_EQ(value, 42);
}

}  // namespace
}  // namespace korvo
