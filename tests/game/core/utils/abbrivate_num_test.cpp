/*
 * Pins the number and text helpers to tables of known results. An amount passed to
 * DoubleExtentions::AbbrivateNum comes out with grouped digits when it is below 1000, and is
 * otherwise scaled by powers of 1000 and given an entry of the suffix table whose layout the
 * second test fixes. The remaining tests hold rounding, digit grouping, interpolation and
 * type-name cutting to exact values. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/utils/extention_helpers.h"
#include "game/core/utils/number_format.h"

namespace korvo::game {
namespace {

struct AbbreviationCase {
  double num;
  const char* text;
};

TEST(AbbrivateNumTest, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Scaled amounts keep at most four characters before the suffix: 12345 becomes 12.3k, and 999999
  // rounds to 1000.00 and so reads 1000k instead of moving up to m.
  const AbbreviationCase cases[] = {
      {0, "0"},           {999, "999"},
      {999.4, "999"},     {999.5, "1,000"},  // still the "N0" path: below 1000
      {1000, "1.00k"},    {1234, "1.23k"},
      {1005, "1.01k"},                       // half away from zero, as a person reads 1.005
      {12345, "12.3k"},   {123456, "123k"},  // "123.46" cut to "123." and the dot stripped
      {999999, "1000k"},  {1e6, "1.00m"},
      {1e9, "1.00b"},     {1e12, "1.00t"},
      {1e15, "1.00q"},    {1e18, "1.00aa"},
      {2.5e18, "2.50aa"}, {1e21, "1.00ab"},
      {1e300, "1.00dq"},                               // 1000^100: entry 99, the 95th letter pair
      {-5, "-5"},         {-1234567.4, "-1,234,567"},  // negatives always take the "N0" path
      {-0.4, "0"},        {nan, "NaN"},
      {inf, "Infinity"},  {-inf, "-Infinity"},
  };
  for (const AbbreviationCase& c : cases)
    EXPECT_EQ(DoubleExtentions::AbbrivateNum(c.num), c.text) << "num = " << c.num;
}

TEST(AbbrivateNumTest, SuffixTable) {
  const auto& table = ExtentionHelpers::CURRENCY_ABBREVATIONS;
  // Five single letters come first, then 26 * 26 = 676 letter pairs, 681 in all, so the pair ba
  // sits at 5 + 26.
  EXPECT_EQ(table.size(), 681u);
  EXPECT_EQ(table[0], "k");
  EXPECT_EQ(table[4], "q");
  EXPECT_EQ(table[5], "aa");
  EXPECT_EQ(table[6], "ab");
  EXPECT_EQ(table[5 + 26], "ba");
  EXPECT_EQ(table[680], "zz");
}

TEST(NumberFormatTest, GroupsAndRounds) {
  EXPECT_EQ(FormatN0(1234567.5), "1,234,568");
  EXPECT_EQ(FormatN0(100), "100");
  EXPECT_EQ(FormatN0(0.5), "1");
  EXPECT_EQ(FormatFixed(9.999, 2), "10.00");
  EXPECT_EQ(FormatFixed(0.004, 2), "0.00");
  EXPECT_EQ(FormatFixed(-1.5, 0), "-2");
}

TEST(ExtentionsTest, TextAndNumbers) {
  EXPECT_EQ(StringExtentions::GetLastType("KorvoGames.Systems.Save.SaveSystem"), "SaveSystem");
  EXPECT_EQ(StringExtentions::GetLastType("SaveSystem"), "SaveSystem");
  EXPECT_EQ(StringExtentions::GetLastType(""), "");
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(1.5f, 10, 20), 20);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(-1.0f, 10, 20), 10);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(0.25f, 10, 20), 12.5);
  // 15 is halfway from 10 to 20 and gives 50, while 30 is two spans along and gives 200.
  EXPECT_FLOAT_EQ(FloatExtentions::Remap(15, 10, 20, 0, 100), 50);
  EXPECT_FLOAT_EQ(FloatExtentions::Remap(30, 10, 20, 0, 100), 200);  // not clamped
  EXPECT_EQ(ColorExtentions::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1.0f), 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
}

}  // namespace
}  // namespace korvo::game
