// The binary save format is the compact one: for the game's real save data
// (every key of the save table) its file is at most 0.6 of the JSON file.
#include <gtest/gtest.h>

#include "engine/serial/serializer.h"
#include "tests/support/game_save_data.h"

namespace korvo::game::testing {
namespace {

using korvo::testing::GameSaveData;

TEST(SaveSizeTest, BinaryFileIsAtMostSixTenthsOfTheJsonFile) {
  const size_t json = Serialize(GameSaveData(), SerialFormat::Json).size();
  const size_t binary = Serialize(GameSaveData(), SerialFormat::Binary).size();
  RecordProperty("json_bytes", static_cast<int>(json));
  RecordProperty("binary_bytes", static_cast<int>(binary));
  EXPECT_LE(static_cast<double>(binary), 0.6 * static_cast<double>(json))
      << binary << " vs " << json << " bytes";
}

}  // namespace
}  // namespace korvo::game::testing
