#pragma once
// Goal: one entry of a level's goal row, the match type to collect and how
// many objects of it the level holds.
namespace korvo::game {

struct Goal {
  Goal(int matchObjectType, int matchObjectCount)
      : MatchObjectType(matchObjectType), MatchObjectCount(matchObjectCount) {}

  int MatchObjectType;
  int MatchObjectCount;
};

}  // namespace korvo::game
