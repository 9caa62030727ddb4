// The binary save format is the compact one: for the game's real save data
// (every key of the save table) its file is at most 0.6 of the JSON file.
#include <gtest/gtest.h>

#include "engine/serial/serializer.h"

namespace korvo::game::testing {
namespace {

SerialDictionary GameSaveData() {
  SerialValue scores = SerialValue::Record("SavedScores");
  scores.SetField("FinalScore", SerialValue::Double(0));
  scores.SetField("BestScore", SerialValue::Double(0));
  SerialDictionary data;
  data["Korvo.Game.GamesStarted"] = SerialValue::Int(37);
  data["Korvo.Game.GamesWon"] = SerialValue::Int(29);
  data["Korvo.Game.GamesFailed"] = SerialValue::Int(8);
  data["Korvo.Game.IsNewUser"] = SerialValue::Bool(false);
  data["Korvo.Game.History"] = SerialValue::List({SerialValue::String("korvo.game.GameReadyState"),
                                                  SerialValue::String("korvo.game.GamePlayState"),
                                                  SerialValue::String("korvo.game.GameWonState")});
  data["Korvo.Level.CurrentLevelNumber"] = SerialValue::Int(30);
  data["Korvo.Level.HighestLevelNumber"] = SerialValue::Int(30);
  data["Korvo.StarSystem.StarCount"] = SerialValue::Int(412);
  data["Korvo.Sound.IsSoundEnabled"] = SerialValue::Bool(true);
  data["Korvo.Music.IsMusicEnabled"] = SerialValue::Bool(true);
  data["Korvo.Vibration.IsVibrationEnabled"] = SerialValue::Bool(true);
  data["Korvo.Score.Scores"] = scores;
  data["Korvo.Currency.GOLD"] = SerialValue::Double(1250);
  return data;
}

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
