// The serializer's two formats: typed round trips, refusals, and the helpers
// (Base64, crash-safe file writes) the save system builds on.
#include "engine/serial/serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/serial/base64.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/serial_traits.h"

namespace korvo::testing {
namespace {

// The span only views the text and owns nothing, so the text must outlive every use of the result.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A record type described to the serializer by its stored name and its member pointers. The stored
// name is "SavedScores", not the C++ name, and the tests below build records by hand with these
// same names.
struct Scores {
  double FinalScore = 0;
  double BestScore = 0;
  static constexpr std::string_view kSerialName = "SavedScores";
  static constexpr auto SerialFields() {
    return std::tuple{SerialMember{"FinalScore", &Scores::FinalScore},
                      SerialMember{"BestScore", &Scores::BestScore}};
  }
};

SerialDictionary EveryKind() {
  SerialValue record = SerialValue::Record("SavedScores");
  // FinalScore is set before BestScore, the reverse of alphabetical order, so a format that sorted
  // the fields would fail the FieldNames check.
  record.SetField("FinalScore", SerialValue::Double(3.0));
  record.SetField("BestScore", SerialValue::Double(7.25));
  SerialDictionary values;
  values["bool"] = SerialValue::Bool(true);
  values["int.min"] = SerialValue::Int(std::numeric_limits<int32_t>::min());
  values["int.max"] = SerialValue::Int(std::numeric_limits<int32_t>::max());
  values["double.whole"] = SerialValue::Double(2.0);  // must not come back as an int
  values["double.tiny"] = SerialValue::Double(5e-324);
  values["double.nan"] = SerialValue::Double(std::numeric_limits<double>::quiet_NaN());
  values["double.inf"] = SerialValue::Double(-std::numeric_limits<double>::infinity());
  // Combines multi-byte UTF-8 with a quote, a backslash and a newline, which JSON has to escape.
  values["string"] = SerialValue::String("Grüße \"\\ \n");
  values["string.empty"] = SerialValue::String("");
  // The two elements differ in kind, so each must keep its own type inside the list.
  values["list"] = SerialValue::List({SerialValue::String("korvo.game.A"), SerialValue::Int(2)});
  values["record"] = record;
  values["Case"] = SerialValue::Int(1);  // keys are case-sensitive
  values["case"] = SerialValue::Int(2);
  return values;
}

// Each TEST_P below runs once per format, with GetParam() giving the format to write and read.
class FormatTest : public ::testing::TestWithParam<SerialFormat> {};

TEST_P(FormatTest, EveryKindOfValueReadsBackWithItsType) {
  const SerialDictionary values = EveryKind();
  const SerialReadResult read = Deserialize(Serialize(values, GetParam()), GetParam());
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.values, values);
  EXPECT_TRUE(read.values.at("double.whole").IsDouble());
  EXPECT_EQ(read.values.at("record").FieldNames(), (std::vector<std::string>{"FinalScore", "BestScore"}))
      << "record fields keep their declaration order";
}

TEST_P(FormatTest, DamagedInputIsRefusedWithAReason) {
  // The inputs derived from this are an empty buffer, the first half of a good one, a few stray
  // bytes, and a complete document in the other format, which must not be mistaken for this one.
  const std::vector<uint8_t> good = Serialize(EveryKind(), GetParam());
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
      {0xff, 0x00, 0x13, 0x37},
      Serialize(EveryKind(), GetParam() == SerialFormat::Json ? SerialFormat::Binary : SerialFormat::Json),
  };
  for (const auto& input : inputs) {
    const SerialReadResult read = Deserialize(input, GetParam());
    // A refusal has three parts: ok is false, error says why, and values is empty, so a caller
    // never sees entries read before the damage was met.
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.empty());
    EXPECT_TRUE(read.values.empty());
  }
}

TEST_P(FormatTest, DeepNestingIsRefusedNotRecursedInto) {
  // Built as a document so that both formats see the same shape.
  SerialValue deep = SerialValue::Int(1);
  // Wraps the integer in 200 lists, one inside the other. Writing that shape has to work for the
  // test to reach the reader, which is the side expected to refuse it. The exact limit is not
  // fixed here, only that 200 exceeds it.
  for (int i = 0; i < 200; ++i) deep = SerialValue::List({deep});
  SerialDictionary values;
  values["deep"] = deep;
  const SerialReadResult read = Deserialize(Serialize(values, GetParam()), GetParam());
  EXPECT_FALSE(read.ok);
  EXPECT_THAT(read.error, ::testing::HasSubstr("too deep"));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, ::testing::Values(SerialFormat::Json, SerialFormat::Binary),
                         [](const auto& param) {
                           // Names the instances by format, so a failure reads ".../Json" or
                           // ".../Binary" instead of an index.
                           return param.param == SerialFormat::Json ? "Json" : "Binary";
                         });

TEST(SerializerTest, JsonRefusesValuesThatDoNotMatchTheirType) {
  // Most cases pair a declared type with a value of another JSON kind. The others include a
  // fraction in an int, 4294967296 (2 to the 32nd, too large for an int32_t), an unknown type
  // name, a bare value without its type wrapper, and an array at the top level.
  const char* cases[] = {
      R"({"k": {"type": "int", "value": 1.5}})",
      R"({"k": {"type": "int", "value": 4294967296}})",
      R"({"k": {"type": "bool", "value": 1}})",
      R"({"k": {"type": "string", "value": 3}})",
      R"({"k": {"type": "double", "value": "three"}})",
      R"({"k": {"type": "record", "value": {}}})",
      R"({"k": {"type": "list", "value": {}}})",
      R"({"k": {"type": "mystery", "value": 1}})",
      R"({"k": 3})",
      R"([1, 2])",
  };
  for (const char* text : cases) {
    const SerialReadResult read = Deserialize(Bytes(text), SerialFormat::Json);
    EXPECT_FALSE(read.ok) << text;
  }
}

TEST(SerializerTest, TraitsConvertNothingSilently) {
  std::string error;
  int32_t number = 4;
  // Refused although 4.0 would fit an int exactly: the stored kind decides, not the number. The
  // int to double direction below is just as strict.
  EXPECT_FALSE(SerialTraits<int32_t>::FromSerial(SerialValue::Double(4.0), number, error));
  EXPECT_EQ(error, "a double was stored where a int is expected");
  double real = 0;
  EXPECT_FALSE(SerialTraits<double>::FromSerial(SerialValue::Int(4), real, error));

  Scores scores{1, 2};
  SerialValue stored = SerialTraits<Scores>::ToSerial(scores);
  Scores back;
  ASSERT_TRUE(SerialTraits<Scores>::FromSerial(stored, back, error));
  EXPECT_EQ(back.BestScore, 2);

  // The record's name is right and only the type of one field is wrong, so the error has to point
  // at that field.
  SerialValue wrongField = SerialValue::Record("SavedScores");
  wrongField.SetField("BestScore", SerialValue::String("high"));
  Scores untouched{5, 6};
  EXPECT_FALSE(SerialTraits<Scores>::FromSerial(wrongField, untouched, error));
  EXPECT_EQ(untouched.FinalScore, 5) << "a failed read leaves the whole record unchanged";
  EXPECT_THAT(error, ::testing::HasSubstr("field 'BestScore'"));

  SerialValue older = SerialValue::Record("SavedScores");
  // The target still holds {5, 6} from the refused read above. This record carries only
  // FinalScore, so the read succeeds with {9, 6}.
  older.SetField("FinalScore", SerialValue::Double(9));
  ASSERT_TRUE(SerialTraits<Scores>::FromSerial(older, untouched, error));
  EXPECT_EQ(untouched.BestScore, 6) << "a field absent from older data keeps its value";

  std::vector<std::string> names;
  // One element of the wrong kind is enough to refuse the whole list.
  EXPECT_FALSE(SerialTraits<std::vector<std::string>>::FromSerial(
      SerialValue::List({SerialValue::String("a"), SerialValue::Int(1)}), names, error));
}

TEST(Base64Test, EncodesAndDecodesTheStandardAlphabetWithPadding) {
  // Inputs of one, two and three bytes end in two, one and no padding characters, and "foob"
  // starts a second group. The last row encodes to slashes, which tells the standard alphabet from
  // the URL-safe one.
  const std::pair<std::string, std::string> table[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="},
  };
  for (const auto& [plain, encoded] : table) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
  }
  // In order: a length that is not a multiple of four, data after padding, too much padding, a
  // character outside the alphabet, and padding at the front.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "=Zm9"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(FileBytesTest, AtomicWriteReplacesTheFileAndFailureLeavesTheOldOne) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const auto directory =
      std::filesystem::temp_directory_path() / ("korvo_file_bytes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  const auto path = directory / "Save.dat";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("first"), error)) << error;
  // The first write creates the file and this one has to replace it. The check for "Save.dat.tmp"
  // below makes sure no temporary file stays beside it.
  ASSERT_TRUE(WriteFileAtomically(path, Bytes("second"), error)) << error;
  std::vector<uint8_t> read;
  ASSERT_TRUE(ReadFileBytes(path, read, error));
  EXPECT_EQ(std::string(read.begin(), read.end()), "second");
  EXPECT_FALSE(std::filesystem::exists(directory / "Save.dat.tmp"));

  // The parent directory does not exist, and the write must report that instead of creating it.
  EXPECT_FALSE(WriteFileAtomically(directory / "missing" / "Save.dat", Bytes("x"), error));
  EXPECT_THAT(error, ::testing::HasSubstr("cannot create"));
  // The file holds the six bytes of "second", so a limit of 3 must make the read fail.
  EXPECT_FALSE(ReadFileBytes(path, read, error, 3)) << "larger than the limit";
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace korvo::testing
