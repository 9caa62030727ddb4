/*
 * Picks goal triples through win_ until three goal objects remain, then steers the end of the
 * level by itself. NextKinds moves one way through phases kept in the members: crowd the tray
 * beside the last triple, note when no goal object is left in heap or tray, fill up to one short
 * of full, name the late kinds once. Nothing resets those members, so an instance goes through the
 * sequence a single time.
 */
#include "tools/autoplay/late_landing_strategy.h"

#include "engine/core/log.h"
#include "engine/world/time.h"
#include "game/match/match_object.h"
#include "game/match/slots_handler.h"
#include "tools/autoplay/tray_census.h"

namespace korvo::game {
namespace {

/// Goal objects still to collect: free in the heap or in the tray (merging ones are out of both).
int GoalObjectsLeft(const AutoplayView& view, int& lastKind) {
  int left = 0;
  auto count = [&](const MatchObject* object) {
    if (!object || !object->SetGoal()) return;
    ++left;
    lastKind = object->MatchObjectType();
  };
  for (const MatchObject* object : view.freeObjects) count(object);
  for (const Ref<MatchObject>& object : view.tray->MatchObjects()) count(object.Get());
  return left;
}

}  // namespace

void LateLandingStrategy::CrowdKinds(const AutoplayView& view, std::vector<int>& kinds) {
  std::vector<int> present;
  AppendFreeKinds(view.freeObjects, present);
  auto isGoal = [&](int kind) {
    for (const MatchObject* object : view.freeObjects)
      if (object->MatchObjectType() == kind) return object->SetGoal();
    return false;
  };
  // A kind with two copies held (modulo three) is left out, since one more would complete a triple
  // and free slots.
  for (int held = 0; held < 2; ++held)
    for (int kind : present)
      if (!isGoal(kind) && HeldInTray(*view.tray, kind) % 3 == held) kinds.push_back(kind);
}

void LateLandingStrategy::NextKinds(const AutoplayView& view, std::vector<int>& kinds) {
  if (!view.tray || view.tray->GoalsMet() || latePicked_) return;
  const size_t held = view.tray->MatchObjects().size();
  if (!mergeStarted_) {
    int lastKind = 0;
    const int left = GoalObjectsLeft(view, lastKind);
    if (left > 3) {
      win_.NextKinds(view, kinds);
      return;
    }
    if (left == 3) {
      const int loose = FreeOfKind(view.freeObjects, lastKind);
      // The kind's copies are counted from the same list as held, so the unsigned subtraction
      // cannot wrap. With five objects held, two of them of the last kind, crowd is 3 and no
      // further crowding is asked for.
      const size_t crowd = held - static_cast<size_t>(HeldInTray(*view.tray, lastKind));
      if (view.reach && view.reach->ReachableOfKind(lastKind, loose) < loose) {
        // A copy of the last goal lies buried: dig with the other kinds first.
        win_.NextKinds(view, kinds);
        // WinStrategy may have listed this kind already; removing it keeps the push below its only
        // entry, at the end.
        std::erase(kinds, lastKind);
      } else if (crowd < kCrowdBeforeLastTriple) {
        CrowdKinds(view, kinds);
      }
      // Last, so that the level goes on when nothing else is in reach.
      kinds.push_back(lastKind);
      return;
    }
    if (left != 0) return;
    mergeStarted_ = true;
    mergeStartedAt_ = Time::TimeSinceStart();
    Log::Info("Autoplay: the last goal triple merges");
  }
  const size_t oneShortOfFull = static_cast<size_t>(view.tray->shownSlotCount) - 1;
  if (held < oneShortOfFull) {
    CrowdKinds(view, kinds);
    return;
  }
  if (held == oneShortOfFull && Time::TimeSinceStart() - mergeStartedAt_ >= kLatePickAfterMerge) {
    CrowdKinds(view, kinds);
    // With nothing to name the latch stays open, so the next call tries again.
    if (!kinds.empty()) {
      latePicked_ = true;
      Log::Info("Autoplay: the late pick, {:.2f} s into the last merge, {} of {} slots held",
                Time::TimeSinceStart() - mergeStartedAt_, held, view.tray->shownSlotCount);
    }
  }
}

}  // namespace korvo::game
