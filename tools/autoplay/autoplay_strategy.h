#pragma once
// What the autoplay bot asks a strategy: which kind to pick next, given the
// tray and the free objects of the heap. Strategies only choose; the bot
// finds the object on screen and taps it like a player.
#include <span>
#include <string_view>
#include <vector>

namespace korvo::game {

class MatchObject;
class SlotsHandler;

/// Which free objects a tap can reach now (the rest lie under others).
class AutoplayReach {
 public:
  virtual ~AutoplayReach() = default;
  /// How many free objects of the kind a tap reaches, counting up to `atMost`.
  virtual int ReachableOfKind(int kind, int atMost) const = 0;
  /// Whether a player sees the object: a ray from the camera through its centre,
  /// or a point near it, meets it first (part of its picture is uncovered).
  virtual bool Sees(MatchObject&) const { return true; }
};

struct AutoplayView {
  const SlotsHandler* tray = nullptr;
  /// Free objects of the heap (pickable now or once uncovered).
  std::span<MatchObject* const> freeObjects;
  /// Null: every free object counts as reachable.
  const AutoplayReach* reach = nullptr;
};

class AutoplayStrategy {
 public:
  virtual ~AutoplayStrategy() = default;
  virtual std::string_view Name() const = 0;
  /// The match types worth picking now, best first (the bot takes the first
  /// one it can see); empty to wait this frame. `kinds` arrives empty.
  virtual void NextKinds(const AutoplayView& view, std::vector<int>& kinds) = 0;
  /// Whether the bot touches the scene at all (a strategy may only start the game and wait).
  virtual bool Picks() const { return true; }
  /// Seconds the bot looks at the heap, once it has found the object of the
  /// first kind named, before it taps it (after its rest from the last tap);
  /// 0 taps at once. Asked once per pick, right after NextKinds.
  virtual float LookSeconds(const AutoplayView&) { return 0.0f; }
};

}  // namespace korvo::game
