#pragma once
// LevelStarTally: what the current attempt at a level has earned, for the
// won screen to show: stars sent by merges (as many as the combo stood at)
// and stars for time left. It sits on the play screen, which is shown once
// per attempt: enabling starts a fresh tally. It keeps counting after the
// screen hides, because objects still flying when the goals are met merge
// (and send stars) after the game is won.
#include "engine/world/component.h"

namespace korvo::game {

struct GiveExtraTimeStarsEvent;
struct MatchCompleteEvent;

class LevelStarTally : public Component {
 public:
  LevelStarTally() = default;
  /// A copy starts with an empty tally and subscribes on its own first enabling.
  LevelStarTally(const LevelStarTally& other) : Component(other) {}

  int MergeStars() const { return mergeStars; }
  int TimeStars() const { return timeStars; }

  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  void OnMatchCompleteEvent(const MatchCompleteEvent& event);
  void OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent& event);

  int mergeStars = 0;
  int timeStars = 0;
  bool subscribed = false;
};

}  // namespace korvo::game
