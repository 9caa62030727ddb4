#pragma once
// Plays as a casual player does. It knows only what it sees (objects the
// camera's rays reach), looks before each tap for a time drawn from a
// person's range, longer over a crowded heap or when what it wants is out of
// sight, and plans simply: finish the triples in the tray, then start a kind
// it sees three of (goal kinds first), else one it sees fewer of. Now and then it taps a wrong kind on a
// whim. The draws come from its own generator, seeded from the run's seed, so a run replays.
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "tools/autoplay/autoplay_strategy.h"

namespace korvo::game {

class HumanStrategy : public AutoplayStrategy {
 public:
  /// A look's range before any extra; with the bot's rest after a tap a pick
  /// takes about 0.6 to 1.6 s.
  static constexpr float kQuickestLook = 0.45f, kSlowestLook = 1.45f;
  /// Added at and above kCrowdedView objects in sight, in proportion below it.
  static constexpr float kCrowdedExtra = 0.35f;
  static constexpr int kCrowdedView = 60;
  /// Added when the kind wanted most is nowhere in sight.
  static constexpr float kSearchExtra = 0.6f;
  /// Chance of a pick of a wrong kind while the tray has room for it.
  static constexpr float kDecoyChance = 0.04f;
  /// A wrong pick or a new triple only while the tray holds at most this many.
  static constexpr size_t kMostHeldForANewKind = 4;

  explicit HumanStrategy(uint64_t seed, float decoyChance = kDecoyChance);

  std::string_view Name() const override { return "human"; }
  void NextKinds(const AutoplayView& view, std::vector<int>& kinds) override;
  float LookSeconds(const AutoplayView& view) override;

 private:
  struct KindInSight {
    int kind = 0;
    int seen = 0;
    bool goal = false;
    int held = 0;  // in the tray, modulo three
  };
  void LookAtHeap(const AutoplayView& view);
  /// Appends the kinds in sight that pass the filter, most seen first, goal kinds before others.
  template <class Filter>
  void AppendBySight(std::vector<int>& kinds, Filter filter);

  Random random_;
  float decoyChance_;
  std::vector<KindInSight> sight_;  // reused at every look
  int seenObjects_ = 0;
  bool searched_ = false;
};

}  // namespace korvo::game
