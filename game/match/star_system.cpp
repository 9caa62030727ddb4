#include "game/match/star_system.h"

#include <algorithm>
#include <climits>

namespace korvo::game {

const SavedFieldTable& StarSystem::SavedFields() const {
  static const SavedFieldTable table = InheritSavedFields(
      BaseSystem::SavedFields(), {SavedAs("Korvo.StarSystem.StarCount", &StarSystem::starCount)});
  return table;
}

void StarSystem::AddStar(int addStarCount) { SetStarCount(static_cast<long long>(starCount) + addStarCount); }

void StarSystem::SpendStar(int spendCount) { SetStarCount(static_cast<long long>(starCount) - spendCount); }

void StarSystem::SetStarCount(long long value) {
  // Summed wide and held at the ends of int: an overflowing count would be undefined.
  starCount = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
  StarCountChangeAction.Emit(starCount);
}

}  // namespace korvo::game
