#pragma once
// Plays to win, but makes the last goal's win as tight as a player can: while
// the last goal triple merges it fills the tray to one short of full with
// other kinds, then picks one more so late that it lands after the goals are
// met, while the clock turns the time left into stars. A full tray at that
// landing must not fail the won level. While a copy of the last goal lies
// buried it digs with the other kinds; the last goal kind always comes last
// in its list, so the level goes on when nothing else is in reach.
#include "tools/autoplay/autoplay_strategy.h"
#include "tools/autoplay/win_strategy.h"

namespace korvo::game {

class LateLandingStrategy : public AutoplayStrategy {
 public:
  /// Seconds (scaled) after the last goal triple began to merge at which the
  /// late pick is made: the merge reports about 1.375 s after it began and a
  /// flight lasts 0.25 s, so the object lands just after the goals are met.
  static constexpr double kLatePickAfterMerge = 1.2;
  /// Landed objects of other kinds kept beside the last goal triple.
  static constexpr size_t kCrowdBeforeLastTriple = 3;

  std::string_view Name() const override { return "late-landing"; }
  void NextKinds(const AutoplayView& view, std::vector<int>& kinds) override;

 private:
  /// Kinds that are no goal and would not complete a triple in the tray, new ones first.
  static void CrowdKinds(const AutoplayView& view, std::vector<int>& kinds);

  WinStrategy win_;
  bool mergeStarted_ = false;
  double mergeStartedAt_ = 0.0;
  bool latePicked_ = false;
};

}  // namespace korvo::game
