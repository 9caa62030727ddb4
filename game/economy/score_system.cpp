#include "game/economy/score_system.h"

#include <algorithm>
#include <cmath>

#include "game/core/events/economy_events.h"
#include "game/economy/scores.h"

namespace korvo::game {
namespace {
/// Never below 0; a value that is not a number counts as 0, so it cannot reach the save file.
double NonNegative(double value) { return std::isnan(value) ? 0.0 : std::max(0.0, value); }
}  // namespace

const SavedFieldTable& ScoreSystem::SavedFields() const {
  static const SavedFieldTable table = InheritSavedFields(
      BaseSystem::SavedFields(), {SavedAs("Korvo.Score.Scores", &ScoreSystem::savedScores)});
  return table;
}

void ScoreSystem::SetCurrentScore(double value) { currentScore = NonNegative(value); }

void ScoreSystem::Reset() {
  currentScore = 0;
  previousScore = 0;
  savedScores.Reset();
  hasNewBestScore = false;
  ScoreResetEvent::Create().Send();
}

void ScoreSystem::Add(int amount) {
  previousScore = currentScore;
  currentScore = NonNegative(previousScore + amount);
  // Tested before the record takes the score: afterwards the best score
  // always equals or exceeds it and a new best could never be seen.
  // Kept in a local: a handler of the first send may add again.
  const bool isNewBest = currentScore > savedScores.BestScore;
  hasNewBestScore = isNewBest;
  savedScores.Add(currentScore);
  const Scores scores(currentScore, previousScore, currentScore, savedScores.BestScore);
  ScoreAddedEvent::Create(&scores).Send();
  if (isNewBest) ScoreNewBestEvent::Create(&scores).Send();
}

}  // namespace korvo::game
