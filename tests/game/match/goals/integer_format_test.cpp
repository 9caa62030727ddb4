// The composite formats of labels: placeholders, padding and bad formats.
#include "game/match/integer_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace korvo::game {
namespace {

TEST(IntegerFormat, PlaceholdersPaddingBracesAndBadFormats) {
  struct Case {
    const char* format;
    std::string expected;
  };
  const Case cases[] = {
      {"{0:D2}:{1:D2}", "07:05"},
      {"{1}/{0}", "5/7"},
      {"x{0}", "x7"},
      {"{0:D4}", "0007"},
      {"{{0}} {0}", "{0} 7"},
      {"{2}", "{2}"},                // no such argument: kept as text
      {"{0:X2} {a}", "{0:X2} {a}"},  // not a number format: kept as text
      {"{0", "{0"},                  // unclosed
      {"", ""},
  };
  for (const Case& c : cases) {
    char buffer[32];
    EXPECT_EQ(FormatIntegers(buffer, c.format, {7, 5}), c.expected) << c.format;
  }
  char buffer[32];
  EXPECT_EQ(FormatIntegers(buffer, "{0:D3}", {-4}), "-004");
  EXPECT_EQ(FormatIntegers(buffer, "{0}", {LLONG_MIN}), "-9223372036854775808");
  char small[4];
  EXPECT_EQ(FormatIntegers(small, "{0:D2}:{1:D2}", {12, 34}), "12:3") << "cut at the end of the buffer";
}

}  // namespace
}  // namespace korvo::game
