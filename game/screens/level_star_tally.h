#pragma once
// LevelStarTally: what the current level has earned, for the won screen to
// show: stars sent by merges (as many as the combo stood at) and stars for
// time left. It sits on the play screen, which is shown once per attempt at
// a level: enabling starts a fresh tally, disabling keeps the last one.
#include "engine/world/component.h"

namespace korvo::game {

struct GiveExtraTimeStarsEvent;
struct MatchCompleteEvent;

class LevelStarTally : public Component {
 public:
  int MergeStars() const { return mergeStars; }
  int TimeStars() const { return timeStars; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnMatchCompleteEvent(const MatchCompleteEvent& event);
  void OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent& event);

  int mergeStars = 0;
  int timeStars = 0;
};

}  // namespace korvo::game
