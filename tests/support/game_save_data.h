#pragma once
// The game's real save data, every key of the save table with typical values;
// shared by the save-size test and the save-write benchmark.
#include "engine/serial/serializer.h"

namespace korvo::testing {

/// With one currency ("GOLD"), or two ("GOLD" and "GEM").
inline SerialDictionary GameSaveData(int currencies = 1) {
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
  if (currencies > 1) data["Korvo.Currency.GEM"] = SerialValue::Double(15.5);
  return data;
}

}  // namespace korvo::testing
