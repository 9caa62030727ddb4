// The JSON text written straight from the values is byte for byte the text
// of the typed document as nlohmann dumps it (re-dumping the parsed text
// gives the same bytes), and reads back as the same values; a string that is
// not UTF-8 takes the document's path, which replaces the bad bytes.
#include "engine/serial/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/serial/serializer.h"

namespace korvo::testing {
namespace {

// Copies the bytes unchanged, embedded zeros included, so two results can be compared as strings
// and a mismatch prints readably.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

/// What the document's writer makes of the same text: parsed and dumped again.
std::string Redumped(const std::string& text) { return nlohmann::ordered_json::parse(text).dump(2); }

// Draws one value of a random kind. Lists and records recurse with depth + 1, and from depth 3
// only kinds 0 to 3, the scalars, can be drawn, so the recursion ends.
SerialValue RandomValue(std::mt19937& random, int depth) {
  // These mix characters that JSON must escape with UTF-8 sequences of two, three and four bytes.
  // Each has to stay valid UTF-8, because a bad string makes AppendJsonText return false and would
  // fail the round trip test.
  static const char* const kTexts[] = {"",
                                       "plain",
                                       "quote \" and \\ slash /",
                                       "tab\tline\nfeed\rback\b\f",
                                       "\x01\x1f\x7f control",
                                       "é ü ß",
                                       "😀 four bytes",
                                       "日本"};
  // Covers negative zero, the smallest and largest magnitudes, and the three non-finite values,
  // for which JSON has no number literal.
  static const double kDoubles[] = {0.0,
                                    -0.0,
                                    1.0,
                                    -2.5,
                                    0.1,
                                    1e-300,
                                    1e300,
                                    123456789.0,
                                    5e-324,
                                    std::numeric_limits<double>::max(),
                                    1.0 / 3.0,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity()};
  const int kind = std::uniform_int_distribution<int>(0, depth < 3 ? 5 : 3)(random);
  switch (kind) {
    case 0:
      return SerialValue::Bool(random() % 2 == 0);
    case 1:
      // The generator yields 32-bit unsigned numbers, so the cast makes the upper half of its
      // range negative and both signs are covered.
      return SerialValue::Int(static_cast<int32_t>(random()));
    case 2:
      return SerialValue::Double(kDoubles[random() % std::size(kDoubles)]);
    case 3:
      return SerialValue::String(kTexts[random() % std::size(kTexts)]);
    case 4: {
      SerialValue list = SerialValue::List();
      // Zero to three elements, so empty lists occur too.
      for (int i = static_cast<int>(random() % 4); i > 0; --i) list.Append(RandomValue(random, depth + 1));
      return list;
    }
    default: {
      SerialValue record = SerialValue::Record(kTexts[random() % std::size(kTexts)]);
      for (int i = static_cast<int>(random() % 4); i > 0; --i)
        record.SetField(std::string("field") + kTexts[random() % std::size(kTexts)],
                        RandomValue(random, depth + 1));
      return record;
    }
  }
}

TEST(JsonTextTest, IsTheDocumentsOwnTextAndReadsBack) {
  // The fixed seed repeats the same rounds on a given standard library, so the round number in a
  // failure message is enough to find the values again.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    SerialDictionary values;
    // Up to five entries, and none at all in some rounds. A key drawn twice overwrites the earlier
    // entry.
    for (int i = static_cast<int>(random() % 6); i > 0; --i)
      values["key " + std::to_string(random() % 100)] = RandomValue(random, 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(AppendJsonText(values, bytes));
    const std::string text = Text(bytes);
    // The reparse goes through ordered_json, which keeps the keys in the order they were written,
    // so this compares order and indentation as well as the escapes and number formats.
    ASSERT_EQ(text, Redumped(text)) << "round " << round;
    const SerialReadResult read = Deserialize(bytes, SerialFormat::Json);
    ASSERT_TRUE(read.ok) << read.error;
    // NaN never equals itself: compare the text of what was read instead.
    EXPECT_EQ(Text(Serialize(read.values, SerialFormat::Json)), text) << "round " << round;
  }
}

TEST(JsonTextTest, ABadStringLeavesTheTextToTheDocumentWhichReplacesIt) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  // Each string breaks UTF-8 differently: a byte it never uses, an overlong form, a surrogate, a
  // code point past the Unicode limit and a sequence cut short.
  for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "cut \xe2\x82"}) {
    SerialDictionary values;
    values["kept"] = SerialValue::Int(1);
    values["text"] = SerialValue::String(bad);
    // Starts with a byte already in the buffer, so the check below catches both a partial append,
    // such as the valid "kept" entry, and the loss of earlier content.
    std::vector<uint8_t> bytes{'x'};
    EXPECT_FALSE(AppendJsonText(values, bytes)) << bad;
    EXPECT_EQ(bytes, std::vector<uint8_t>{'x'}) << "the output is left as it was";
    const SerialReadResult read = Deserialize(Serialize(values, SerialFormat::Json), SerialFormat::Json);
    ASSERT_TRUE(read.ok) << read.error;
    // Searches for the replacement character instead of comparing whole strings, so the number of
    // replacements per bad sequence is left open.
    EXPECT_NE(read.values.at("text").Text().find(kReplacement), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace korvo::testing
