#pragma once
// TweenModule: the tweens and sequences of one world, stepped once per frame
// in FramePhase::Tweens. Game code goes through the Tweens facade and the
// handles (engine/tween/tweens.h); this interface serves them.
//
// Storage: slots live in fixed-size chunks (stable addresses, so a callback
// that starts new tweens never moves a running one) and are recycled through
// a free list; the frame walks a dense list of running top-level slots.
// A slot that ends is marked dead at once (its handles go stale) and is only
// recycled after the walk, so a callback may kill its own tween safely.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/tween/tween_slot.h"
#include "engine/tween/tween_types.h"
#include "engine/world/world.h"

namespace korvo {

class TweenModule : public WorldModule {
 public:
  explicit TweenModule(World& world);
  ~TweenModule() override;

  void OnPhase(FramePhase phase) override;
  /// Advances every running tween by one frame (seconds, scaled and real).
  void Update(float deltaTime, float unscaledDeltaTime);

  /// Makes room so that this many tweens and sequences run without allocating.
  void Reserve(size_t tweens, size_t sequences);
  /// Slots and sequence timelines that exist (running or free).
  size_t SlotCapacity() const { return slotCount_; }
  size_t SequenceCapacity() const { return sequences_.size(); }
  /// Top-level tweens and sequences still running (children not counted).
  size_t RunningCount() const;

  // ---- creation (a new tween runs from the next Tweens phase) ----
  /// A tween from the getter's value at its start to end over duration seconds.
  /// endValid false: the end was refused and the tween holds the start value.
  TweenKey CreateTween(tween_detail::Kind kind, TweenGetter getter, TweenSetter setter, const glm::vec4& end,
                       bool endValid, float duration);
  /// A punch or shake around the value at its start; strength per axis.
  TweenKey CreateEffect(tween_detail::Kind kind, TweenGetter getter, TweenSetter setter,
                        const glm::vec3& strength, float duration, float vibrato, float shape, bool fadeOut);
  TweenKey CreateSequence();

  // ---- access ----
  /// The live slot of the key, or null when the tween has ended.
  tween_detail::TweenSlot* Find(TweenKey key);
  const tween_detail::TweenSlot* Find(TweenKey key) const;
  /// Completed, killed or lost its target; inside a sequence: played to its end.
  bool IsDone(TweenKey key) const;
  /// One round of a tween or sequence in seconds (0 when ended).
  float Duration(TweenKey key) const;

  // ---- ending ----
  /// complete: jump to the end values and fire the completion callbacks first.
  bool Kill(TweenKey key, bool complete);
  int KillTarget(const Object* target, bool complete);
  int KillId(uint64_t id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object* target) const;

  // ---- sequences (only before the sequence's first frame) ----
  enum class Placement { Append, Join, Insert };
  bool AddChild(TweenKey sequence, TweenKey child, Placement placement, float at);
  bool AddCallback(TweenKey sequence, TweenCallback callback, Placement placement, float at);
  bool AddInterval(TweenKey sequence, float seconds);
  /// False (logged) when the tween's timing can no longer change: inside a sequence, or already playing.
  bool CanChangeTiming(const tween_detail::TweenSlot& slot, const char* what) const;

 private:
  using Slot = tween_detail::TweenSlot;
  static constexpr uint32_t kChunkShift = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkShift;

  Slot& SlotAt(uint32_t index) { return chunks_[index >> kChunkShift][index & (kChunkSize - 1)]; }
  const Slot& SlotAt(uint32_t index) const { return chunks_[index >> kChunkShift][index & (kChunkSize - 1)]; }
  bool Live(uint32_t index, uint32_t generation) const {
    const Slot& slot = SlotAt(index);
    return slot.generation == generation && slot.state == tween_detail::SlotState::Alive;
  }
  uint32_t AllocateSlot();
  void GrowSlots(size_t count);
  uint32_t AllocateSequence();
  void Release(uint32_t index);
  void Compact();
  void EndWalk();

  // Frame stepping (tween_update.cpp).
  void Advance(uint32_t index, Slot& slot, float delta);
  /// Everything but the common case: the first frame, loops, rotations, effects, sequences, update callbacks.
  [[gnu::noinline]] void AdvanceRounds(uint32_t index, Slot& slot, double position);
  void Start(Slot& slot);
  void Render(uint32_t index, Slot& slot, double position);
  void Apply(Slot& slot, float progress);
  void RenderSequence(uint32_t index, Slot& slot, double position);
  void RenderTimeline(uint32_t index, tween_detail::SequenceData& timeline, float time, bool forward);
  void RenderChild(uint32_t index, float local, bool forward);
  void Rewind(uint32_t index);
  void RewindChildren(tween_detail::SequenceData& timeline);
  void Complete(uint32_t index, Slot& slot);
  void End(uint32_t index, bool complete);
  void Finish(uint32_t index, bool notify);
  void MarkDead(uint32_t index);
  double TotalDuration(const Slot& slot) const;

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::vector<std::unique_ptr<tween_detail::TweenExtra[]>> extras_;  // parallel to chunks_
  size_t slotCount_ = 0;
  uint32_t freeSlot_ = TweenKey::kNone;
  std::vector<uint32_t> active_;  // running top-level slots, in creation order
  std::vector<std::unique_ptr<tween_detail::SequenceData>> sequences_;
  uint32_t freeSequence_ = TweenKey::kNone;
  int walkDepth_ = 0;  // > 0 while a walk or a callback chain is running
  bool needsCompaction_ = false;
};

}  // namespace korvo
