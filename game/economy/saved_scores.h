#pragma once
// SavedScores: the persisted part of the scores, stored as one record under
// "Korvo.Score.Scores": the last final score and the best score ever reached.
#include <string_view>
#include <tuple>

#include "engine/serial/serial_traits.h"

namespace korvo::game {

struct SavedScores {
  double FinalScore = 0;
  double BestScore = 0;

  /// The final score becomes currentScore; the best score rises to it when it is higher.
  void Add(double currentScore);
  /// Both back to 0.
  void Reset();

  static constexpr std::string_view kSerialName = "SavedScores";
  static constexpr auto SerialFields() {
    return std::tuple{SerialMember{"FinalScore", &SavedScores::FinalScore},
                      SerialMember{"BestScore", &SavedScores::BestScore}};
  }
  bool operator==(const SavedScores&) const = default;
};

}  // namespace korvo::game
