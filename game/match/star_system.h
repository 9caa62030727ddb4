#pragma once
// StarSystem: the player's stars, the persistent reward of merges and of time
// left on the clock. Persisted under "Korvo.StarSystem.StarCount".
#include "engine/core/signal.h"
#include "game/core/base_system.h"
#include "game/core/saved_fields.h"

namespace korvo::game {

class StarSystem : public BaseSystem<StarSystem> {
 public:
  /// Called with the new count after every change (emitting allocates nothing).
  Signal<int> StarCountChangeAction;

  int StarCount() const { return starCount; }
  /// Adds, then tells the listeners. Not clamped, except that the count stops at the ends of int.
  void AddStar(int addStarCount);
  /// Subtracts, then tells the listeners; the count may go below zero.
  void SpendStar(int spendCount);

  void SetDefaults() override { starCount = 0; }
  const SavedFieldTable& SavedFields() const override;

 private:
  void SetStarCount(long long value);

  int starCount = 0;
};

}  // namespace korvo::game
