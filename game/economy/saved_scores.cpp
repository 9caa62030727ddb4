/*
 * Keeps the latest score beside a running maximum: adding 50, then 30 leaves 30 and 50.
 */
#include "game/economy/saved_scores.h"

#include <algorithm>

namespace korvo::game {

void SavedScores::Add(double currentScore) {
  FinalScore = currentScore;
  BestScore = std::max(BestScore, currentScore);
}

void SavedScores::Reset() {
  FinalScore = 0;
  BestScore = 0;
}

}  // namespace korvo::game
