#include "game/screens/level_star_tally.h"

#include <algorithm>
#include <climits>

#include "game/core/events/match_events.h"

namespace korvo::game {

void LevelStarTally::OnEnabled() {
  mergeStars = 0;
  timeStars = 0;
  if (subscribed) return;
  subscribed = true;
  EventManager::RegisterHandler<MatchCompleteEvent>(this, &LevelStarTally::OnMatchCompleteEvent);
  EventManager::RegisterHandler<GiveExtraTimeStarsEvent>(this, &LevelStarTally::OnGiveExtraTimeStarsEvent);
}

void LevelStarTally::OnDestroyed() {
  if (!subscribed) return;
  subscribed = false;
  EventManager::UnregisterHandler<MatchCompleteEvent>(this, &LevelStarTally::OnMatchCompleteEvent);
  EventManager::UnregisterHandler<GiveExtraTimeStarsEvent>(this, &LevelStarTally::OnGiveExtraTimeStarsEvent);
}

void LevelStarTally::OnMatchCompleteEvent(const MatchCompleteEvent& event) {
  // The star counter sends nothing for a combo at or below zero; a huge one must not wrap the sum.
  if (event.comboMultiplier > 0) mergeStars += std::min(event.comboMultiplier, INT_MAX - mergeStars);
}

void LevelStarTally::OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent&) {
  if (timeStars < INT_MAX) ++timeStars;
}

}  // namespace korvo::game
