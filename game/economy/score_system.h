#pragma once
// ScoreSystem: the running score of the current game with its previous value,
// and the persisted record of the last final score and the best score
// ("Korvo.Score.Scores"). Every change through Add or Reset is announced:
// ScoreAddedEvent, ScoreNewBestEvent when an Add goes above the best score
// stored before it, ScoreResetEvent.
#include "game/core/base_system.h"
#include "game/core/saved_fields.h"
#include "game/economy/saved_scores.h"

namespace korvo::game {

class ScoreSystem : public BaseSystem<ScoreSystem> {
 public:
  /// The running score, never negative; not persisted.
  double CurrentScore() const { return currentScore; }
  /// Stores the value, raised to 0 when negative (or not a number). Sends nothing.
  void SetCurrentScore(double value);
  /// The running score before the last change; not persisted.
  double PreviousScore() const { return previousScore; }
  void SetPreviousScore(double value) { previousScore = value; }

  /// True when the last Add went strictly above the best score stored before it.
  bool HasNewBestScore() const { return hasNewBestScore; }
  const SavedScores& GetSavedScores() const { return savedScores; }

  /// Running and persisted scores back to 0, then ScoreResetEvent.
  void Reset();
  /// Adds amount (may be negative; the score stops at 0), records it as the
  /// final score, then sends ScoreAddedEvent and, for a new best, ScoreNewBestEvent.
  void Add(int amount);

  const SavedFieldTable& SavedFields() const override;

 private:
  double currentScore = 0;
  double previousScore = 0;
  SavedScores savedScores;
  bool hasNewBestScore = false;
};

}  // namespace korvo::game
