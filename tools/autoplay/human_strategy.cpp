#include "tools/autoplay/human_strategy.h"

#include <algorithm>

#include "game/match/match_object.h"
#include "game/match/slots_handler.h"
#include "tools/autoplay/tray_census.h"

namespace korvo::game {

HumanStrategy::HumanStrategy(uint64_t seed, float decoyChance) : random_(seed), decoyChance_(decoyChance) {
  sight_.reserve(64);
}

void HumanStrategy::LookAtHeap(const AutoplayView& view) {
  sight_.clear();
  seenObjects_ = 0;
  for (MatchObject* object : view.freeObjects) {
    if (view.reach && !view.reach->Sees(*object)) continue;
    ++seenObjects_;
    auto entry = std::find_if(sight_.begin(), sight_.end(),
                              [&](const KindInSight& k) { return k.kind == object->MatchObjectType(); });
    if (entry == sight_.end()) {
      sight_.push_back({object->MatchObjectType(), 0, object->SetGoal(), 0});
      entry = sight_.end() - 1;
    }
    ++entry->seen;
  }
  for (KindInSight& entry : sight_) entry.held = HeldInTray(*view.tray, entry.kind) % 3;
  // A player's eye goes to the goal kinds first, and to what lies about in numbers.
  std::stable_sort(sight_.begin(), sight_.end(), [](const KindInSight& a, const KindInSight& b) {
    return a.goal != b.goal ? a.goal : a.seen > b.seen;
  });
}

template <class Filter>
void HumanStrategy::AppendBySight(std::vector<int>& kinds, Filter filter) {
  for (const KindInSight& entry : sight_)
    if (filter(entry) && std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end())
      kinds.push_back(entry.kind);
}

void HumanStrategy::NextKinds(const AutoplayView& view, std::vector<int>& kinds) {
  if (!view.tray) return;
  LookAtHeap(view);
  // The tray first: the third of a pair, then the second of a single.
  for (int held : {2, 1}) AppendBySight(kinds, [held](const KindInSight& k) { return k.held == held; });
  bool trayWaits = false;
  for (const Ref<MatchObject>& object : view.tray->MatchObjects())
    if (object && HeldInTray(*view.tray, object->MatchObjectType()) % 3 != 0) trayWaits = true;
  const bool goalInSight =
      std::any_of(sight_.begin(), sight_.end(), [](const KindInSight& k) { return k.goal; });
  searched_ = trayWaits ? kinds.empty() : !goalInSight;
  // A new kind: one with a whole triple in sight before one whose copies must
  // still be found, goal kinds first within each (the sorting saw to that). A
  // player with a nearly full tray holds back while something in it can still
  // be finished.
  const size_t held = view.tray->MatchObjects().size();
  if (kinds.empty() || held <= kMostHeldForANewKind)
    for (int inSight : {3, 2, 1})
      AppendBySight(kinds, [inSight](const KindInSight& k) { return k.held == 0 && k.seen >= inSight; });
  if (kinds.empty() || sight_.size() < 2 || held > kMostHeldForANewKind) return;
  if (random_.Value() < decoyChance_) {
    // A whim: any other kind in sight goes first.
    const int wanted = kinds.front();
    int pick = random_.Range(0, static_cast<int>(sight_.size()) - 1);
    if (sight_[static_cast<size_t>(pick)].kind == wanted) pick = static_cast<int>(sight_.size()) - 1;
    kinds.insert(kinds.begin(), sight_[static_cast<size_t>(pick)].kind);
  }
}

float HumanStrategy::LookSeconds(const AutoplayView&) {
  float look = random_.Range(kQuickestLook, kSlowestLook);
  look += kCrowdedExtra * std::min(1.0f, static_cast<float>(seenObjects_) / static_cast<float>(kCrowdedView));
  if (searched_) look += kSearchExtra;
  return look;
}

}  // namespace korvo::game
