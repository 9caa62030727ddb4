#pragma once
// Scores: one snapshot of the score values, carried by the score events.
// Immutable: a handler reads it during the send and copies it to keep it.
namespace korvo::game {

class Scores {
 public:
  Scores(double current, double previous, double final, double best)
      : currentScore(current), previousScore(previous), finalScore(final), bestScore(best) {}

  double CurrentScore() const { return currentScore; }
  double PreviousScore() const { return previousScore; }
  double FinalScore() const { return finalScore; }
  double BestScore() const { return bestScore; }

  bool operator==(const Scores&) const = default;

 private:
  double currentScore;
  double previousScore;
  double finalScore;
  double bestScore;
};

}  // namespace korvo::game
