/*
 * Keeps a world's tweens, effects and sequences in pooled slots and runs their creation, lookup,
 * killing and sequence building. A slot goes from the free list into the active list, is marked
 * dead when it ends, and returns to the free list in Compact(). Keys pair an index with a
 * generation, so a key to a reused slot is recognised as stale. Walks over the active list raise a
 * shared depth counter, and compaction waits until the outermost walk is over. A tween added to a
 * sequence leaves the active list and from then on lives and is released with that sequence.
 */
#include "engine/tween/tween_module.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace korvo {

using tween_detail::Kind;
using tween_detail::SequenceChild;
using tween_detail::SequenceData;
using tween_detail::SlotState;

namespace {
// Children a pooled sequence timeline holds before its list has to grow.
constexpr size_t kReservedChildren = 16;

// Makes sure that no NaN, infinite or negative time reaches a slot or timeline, where it would
// spoil every sum built on it. For example, -0.5 becomes 0 with a warning, and infinity becomes 0
// with an assertion failure.
float CheckedDuration(float seconds, const char* what) {
  if (std::isnan(seconds) || std::isinf(seconds)) {
    Log::AssertFailure("Tween {} {} refused: it must be a finite number of seconds; using 0", what, seconds);
    return 0.0f;
  }
  if (seconds < 0.0f) {
    Log::Warning("Tween {} {} is negative; using 0", what, seconds);
    return 0.0f;
  }
  return seconds;
}
}  // namespace

TweenModule::TweenModule(World& world) : WorldModule(world) { world.Subscribe(FramePhase::Tweens, this); }

TweenModule::~TweenModule() {
  // The world is going away: tweens end without callbacks.
  GetWorld().Unsubscribe(this);
}

void TweenModule::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const Clock& clock = GetWorld().GetClock();
  Update(clock.deltaTime, clock.unscaledDeltaTime);
}

// ---- storage ---------------------------------------------------------------

void TweenModule::GrowSlots(size_t count) {
  // Growth is by whole chunks, so more slots than asked for may appear. Existing chunks never
  // move, which keeps Slot references and the extra pointers valid while the pool grows.
  const size_t wanted = slotCount_ + count;
  while (slotCount_ < wanted) {
    chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
    extras_.push_back(std::make_unique<tween_detail::TweenExtra[]>(kChunkSize));
    // Thread the new slots onto the free list, lowest index first.
    for (uint32_t i = kChunkSize; i-- > 0;) {
      const auto index = static_cast<uint32_t>(slotCount_ + i);
      Slot& slot = SlotAt(index);
      slot.extra = &extras_.back()[i];
      slot.extra->nextFree = freeSlot_;
      freeSlot_ = index;
    }
    slotCount_ += kChunkSize;
  }
  // Room for one entry per slot, so that starting a tween need not reallocate the list.
  active_.reserve(slotCount_);
}

// Takes the head of the free list, growing the pool only when the list is empty. The new index
// goes to the end of active_, which is what lets the kill loops tell tweens started by their
// callbacks from older ones.
uint32_t TweenModule::AllocateSlot() {
  if (freeSlot_ == TweenKey::kNone) GrowSlots(kChunkSize);
  const uint32_t index = freeSlot_;
  Slot& slot = SlotAt(index);
  freeSlot_ = slot.extra->nextFree;
  // Fresh settings; the slot keeps its generation and its extra record. The
  // callables are empty already, so this allocates nothing.
  const uint32_t generation = slot.generation;
  // Both values must be saved across the reset: losing the generation could let an old key match
  // the new tween, and losing the pointer would cut the slot off from its extra record.
  tween_detail::TweenExtra* extra = slot.extra;
  slot = Slot{};
  *extra = tween_detail::TweenExtra{};
  slot.extra = extra;
  slot.generation = generation;
  slot.state = SlotState::Alive;
  active_.push_back(index);
  return index;
}

uint32_t TweenModule::AllocateSequence() {
  if (freeSequence_ == TweenKey::kNone) {
    sequences_.push_back(std::make_unique<SequenceData>());
    sequences_.back()->children.reserve(kReservedChildren);
    // The new timeline is made the head of the free list, so the code below takes it the same way
    // as a recycled one.
    freeSequence_ = static_cast<uint32_t>(sequences_.size() - 1);
  }
  const uint32_t index = freeSequence_;
  SequenceData& timeline = *sequences_[index];
  freeSequence_ = timeline.nextFree;
  timeline.nextFree = TweenKey::kNone;
  timeline.duration = 0.0f;
  timeline.lastStart = 0.0f;
  return index;
}

void TweenModule::Reserve(size_t tweens, size_t sequences) {
  // Each sequence needs a slot of its own besides its timeline: 100 tweens and 10 sequences take
  // 110 slots. The counts are totals for the pool, not additions to it.
  const size_t slots = tweens + sequences;
  if (slots > slotCount_) GrowSlots(slots - slotCount_);
  while (sequences_.size() < sequences) {
    sequences_.push_back(std::make_unique<SequenceData>());
    SequenceData& timeline = *sequences_.back();
    timeline.children.reserve(kReservedChildren);
    timeline.nextFree = freeSequence_;
    freeSequence_ = static_cast<uint32_t>(sequences_.size() - 1);
  }
}

// Returns a slot to the free list, together with its timeline and, recursively, all the tweens in
// it. The recursion ends because AddChild() cannot build a cycle. A slot must be released only
// once, or the free list would hand it out twice.
void TweenModule::Release(uint32_t index) {
  Slot& slot = SlotAt(index);
  if (slot.extra->sequence != TweenKey::kNone) {
    SequenceData& timeline = *sequences_[slot.extra->sequence];
    for (SequenceChild& child : timeline.children)
      if (child.slot != TweenKey::kNone) Release(child.slot);
    timeline.children.clear();  // keeps its capacity for the next sequence
    timeline.nextFree = freeSequence_;
    freeSequence_ = slot.extra->sequence;
    slot.extra->sequence = TweenKey::kNone;
  }
  // Emptying the callables here frees whatever they captured now, rather than when the slot is
  // next used.
  slot.setter.Reset();
  slot.extra->getter.Reset();
  slot.extra->onUpdate.Reset();
  slot.extra->onComplete.Reset();
  slot.extra->onKill.Reset();
  slot.target.Reset();
  // A slot can still be alive here, such as a child freed with its sequence. The new generation
  // makes the keys to it stale.
  if (slot.state == SlotState::Alive) ++slot.generation;
  slot.state = SlotState::Free;
  slot.parent = TweenKey::kNone;
  slot.extra->nextFree = freeSlot_;
  freeSlot_ = index;
}

// Filters active_ in place and keeps its order: with 7 dead, 4, 7, 9 becomes 4, 9. Entries are
// written at or before the position being read, so none is lost.
void TweenModule::Compact() {
  // Moving entries under a walk would make it skip or repeat tweens.
  if (!Log::Assert(walkDepth_ == 0, "Tweens compacted during a walk; kept as they are")) return;
  needsCompaction_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t index = active_[i];
    Slot& slot = SlotAt(index);
    if (slot.parent != TweenKey::kNone) continue;  // owned by a sequence now
    if (slot.state == SlotState::Alive) {
      active_[kept++] = index;
    } else if (slot.state == SlotState::Dead) {
      Release(index);
    }
  }
  active_.resize(kept);
}

void TweenModule::EndWalk() {
  // A kill made from a callback ends a nested walk, so the depth stays above 0 and the outer loop
  // keeps its indices.
  if (--walkDepth_ == 0 && needsCompaction_) Compact();
}

size_t TweenModule::RunningCount() const {
  size_t count = 0;
  for (uint32_t index : active_) {
    const Slot& slot = SlotAt(index);
    // Paused tweens count; children do not, as their sequence stands for them.
    if (slot.state == SlotState::Alive && slot.parent == TweenKey::kNone) ++count;
  }
  return count;
}

// ---- creation --------------------------------------------------------------

TweenKey TweenModule::CreateTween(Kind kind, TweenGetter getter, TweenSetter setter, const glm::vec4& end,
                                  bool endValid, float duration) {
  const uint32_t index = AllocateSlot();
  Slot& slot = SlotAt(index);
  slot.kind = kind;
  slot.extra->getter = std::move(getter);
  slot.setter = std::move(setter);
  slot.end = end;
  slot.duration = CheckedDuration(duration, "duration");
  if (!endValid) {
    Log::AssertFailure(
        "Tween end value refused: it is not a number; the tween holds the value where it starts");
    // The tween is still created, so the caller gets a working key and the callbacks can be set as
    // usual.
    slot.holdEnd = true;
  }
  return {index, slot.generation};
}

TweenKey TweenModule::CreateEffect(Kind kind, TweenGetter getter, TweenSetter setter,
                                   const glm::vec3& strength, float duration, float vibrato, float shape,
                                   bool fadeOut) {
  // The strength travels in the slot's end value. A bad one becomes zero, which makes every offset
  // zero while the tween still runs for its duration.
  const bool finite = std::isfinite(strength.x) && std::isfinite(strength.y) && std::isfinite(strength.z);
  if (!finite)
    Log::AssertFailure("Tween strength refused: it is not a finite number; the value stays where it is");
  if (!std::isfinite(vibrato) || !std::isfinite(shape)) {
    Log::AssertFailure("Tween vibrato or shape refused: not a finite number; using the defaults");
    vibrato = 10.0f;
    // The shape parameter depends on the kind, hence two fallbacks: 1 for a punch and 90
    // otherwise. Either way it is stored in the elasticity field.
    shape = kind == Kind::Punch ? 1.0f : 90.0f;
  }
  const TweenKey key = CreateTween(kind, std::move(getter), std::move(setter),
                                   finite ? glm::vec4(strength, 0.0f) : glm::vec4(0.0f), true, duration);
  Slot& slot = SlotAt(key.index);
  slot.extra->vibrato = std::max(vibrato, 0.0f);
  slot.extra->elasticity = shape;
  slot.extra->fadeOut = fadeOut;
  // Drawn once per tween, because ShakeOffset() rebuilds its whole path from the seed each time
  // and the seed must not change between frames.
  slot.extra->seed = static_cast<uint32_t>(GetWorld().GetRandom().Range(0, std::numeric_limits<int>::max()));
  return key;
}

TweenKey TweenModule::CreateSequence() {
  const uint32_t index = AllocateSlot();
  Slot& slot = SlotAt(index);
  slot.kind = Kind::Sequence;
  // Replaces the default OutQuad, which would bend the time of the whole timeline and so the pace
  // of every child.
  slot.ease = Ease::Linear;
  slot.extra->sequence = AllocateSequence();
  return {index, slot.generation};
}

// ---- access ----------------------------------------------------------------

tween_detail::TweenSlot* TweenModule::Find(TweenKey key) {
  // The index is tested first, as SlotAt() may only be given slots that exist. After that both
  // generation and state must match: a key with generation 2 finds nothing once its slot has moved
  // on to 3.
  if (key.index >= slotCount_) return nullptr;
  Slot& slot = SlotAt(key.index);
  return slot.generation == key.generation && slot.state == SlotState::Alive ? &slot : nullptr;
}

const tween_detail::TweenSlot* TweenModule::Find(TweenKey key) const {
  return const_cast<TweenModule*>(this)->Find(key);
}

bool TweenModule::IsDone(TweenKey key) const {
  const Slot* slot = Find(key);
  if (!slot) return true;
  if (slot->hasTarget && !slot->target.IsAlive()) return true;
  // A finished child keeps its slot, since the sequence may play it again in another round, so the
  // completed flag decides.
  return slot->parent != TweenKey::kNone && slot->completed;
}

double TweenModule::TotalDuration(const Slot& slot) const {
  const double round =
      slot.kind == Kind::Sequence ? sequences_[slot.extra->sequence]->duration : slot.duration;
  // Tested before the endless case, so a tween of zero length totals 0 even with -1 loops, not
  // infinity. Otherwise 0.5 seconds with 3 loops gives 1.5; the delay is not included.
  if (round <= 0.0) return 0.0;
  if (slot.loops < 0) return std::numeric_limits<double>::infinity();
  return round * slot.loops;
}

float TweenModule::Duration(TweenKey key) const {
  const Slot* slot = Find(key);
  if (!slot) return 0.0f;
  return slot->kind == Kind::Sequence ? sequences_[slot->extra->sequence]->duration : slot->duration;
}

bool TweenModule::CanChangeTiming(const Slot& slot, const char* what) const {
  // AddChild() has already worked the delay and loops into the start times and length of the
  // timeline, so a later change would put them out of step.
  if (slot.parent != TweenKey::kNone) {
    Log::Warning("Tween {} ignored: the tween belongs to a sequence, which has placed it already", what);
    return false;
  }
  return true;
}

// ---- ending ----------------------------------------------------------------

bool TweenModule::Kill(TweenKey key, bool complete) {
  Slot* slot = Find(key);
  if (!slot) return false;
  if (slot->parent != TweenKey::kNone) {
    Log::Warning("Kill ignored: the tween belongs to a sequence; kill the sequence instead");
    return false;
  }
  // Callbacks run while the tween ends may kill or start others. The raised depth holds back
  // compaction until this call is finished with the slot.
  ++walkDepth_;
  End(key.index, complete);
  EndWalk();
  return true;
}

int TweenModule::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  ++walkDepth_;
  // Tweens started by the callbacks of this kill are past `end` and survive it.
  const size_t end = active_.size();
  // Goes by index, not iterator, because a callback may start tweens and so append to active_. The
  // state is tested afresh for each entry, as an earlier callback may have ended it.
  for (size_t i = 0; i < end; ++i) {
    const uint32_t index = active_[i];
    Slot& slot = SlotAt(index);
    if (slot.state != SlotState::Alive || slot.parent != TweenKey::kNone || !slot.hasTarget) continue;
    if (slot.target.GetObject() != target) continue;
    End(index, complete);
    ++count;
  }
  EndWalk();
  return count;
}

int TweenModule::KillId(uint64_t id, bool complete) {
  // Tweens without an id carry 0, so searching for it would end all of them.
  if (id == 0) {
    Log::Warning("Kill by id 0 ignored: 0 means no id");
    return 0;
  }
  int count = 0;
  ++walkDepth_;
  const size_t end = active_.size();
  for (size_t i = 0; i < end; ++i) {
    const uint32_t index = active_[i];
    Slot& slot = SlotAt(index);
    if (slot.state != SlotState::Alive || slot.parent != TweenKey::kNone || slot.extra->id != id) continue;
    End(index, complete);
    ++count;
  }
  EndWalk();
  return count;
}

int TweenModule::KillAll(bool complete) {
  int count = 0;
  ++walkDepth_;
  const size_t end = active_.size();
  for (size_t i = 0; i < end; ++i) {
    const uint32_t index = active_[i];
    Slot& slot = SlotAt(index);
    // Children are passed over here because they end with the sequence that owns them.
    if (slot.state != SlotState::Alive || slot.parent != TweenKey::kNone) continue;
    End(index, complete);
    ++count;
  }
  EndWalk();
  return count;
}

bool TweenModule::IsTweening(const Object* target) const {
  if (!target) return false;
  for (uint32_t index : active_) {
    const Slot& slot = SlotAt(index);
    if (slot.state == SlotState::Alive && slot.parent == TweenKey::kNone && slot.hasTarget &&
        slot.target.GetObject() == target)
      return true;
  }
  return false;
}

// ---- sequence building -----------------------------------------------------

namespace {
bool Placeable(const tween_detail::TweenSlot* sequence, const char* what) {
  if (!sequence || sequence->kind != Kind::Sequence) {
    Log::AssertFailure("Sequence {} ignored: the sequence has ended or is not a sequence", what);
    return false;
  }
  if (sequence->started || sequence->elapsed > 0.0) {
    Log::AssertFailure("Sequence {} ignored: the sequence is playing; build it before its first frame", what);
    return false;
  }
  // The outer timeline took this sequence's length when it was added, so it cannot grow any more.
  // The test also prevents cycles: once A is inside B, B cannot be added to A.
  if (sequence->parent != TweenKey::kNone) {
    Log::AssertFailure("Sequence {} ignored: the sequence is inside another sequence already", what);
    return false;
  }
  return true;
}

// Picks the start time and extends the timeline to cover the span. On an empty timeline, appending
// 0.5 seconds starts at 0, joining 0.8 also starts at 0 and makes the length 0.8, and the next
// append starts at 0.8.
float PlaceAt(SequenceData& timeline, TweenModule::Placement placement, float at, float span) {
  float start = timeline.duration;
  if (placement == TweenModule::Placement::Join) start = timeline.lastStart;
  if (placement == TweenModule::Placement::Insert) start = std::isfinite(at) ? std::max(at, 0.0f) : 0.0f;
  timeline.lastStart = start;
  // The maximum keeps a short joined or inserted item from shortening the timeline.
  timeline.duration = std::max(timeline.duration, start + span);
  return start;
}

void InsertSorted(SequenceData& timeline, SequenceChild child) {
  // upper_bound places an item after those with the same time, so items that start together stay
  // in the order they were added.
  auto position = std::upper_bound(timeline.children.begin(), timeline.children.end(), child.at,
                                   [](float at, const SequenceChild& each) { return at < each.at; });
  timeline.children.insert(position, std::move(child));
}
}  // namespace

bool TweenModule::AddChild(TweenKey sequenceKey, TweenKey childKey, Placement placement, float at) {
  Slot* sequence = Find(sequenceKey);
  if (!Placeable(sequence, "add")) return false;
  Slot* child = Find(childKey);
  if (!child) {
    Log::AssertFailure("Sequence add ignored: the tween has ended already");
    return false;
  }
  // A child must be untouched and have no owner: its timeline position assumes that it plays from
  // the beginning, and two owners would both release its slot.
  if (child == sequence || child->parent != TweenKey::kNone || child->started || child->elapsed > 0.0) {
    Log::AssertFailure(
        "Sequence add ignored: the tween is playing, is in a sequence already, or is the sequence itself");
    return false;
  }
  // Must come before the span is computed, since an endless child would make the timeline
  // infinitely long.
  if (child->loops < 0) {
    Log::Warning("A tween in a sequence cannot loop forever; it plays once");
    child->loops = 1;
  }
  SequenceData& timeline = *sequences_[sequence->extra->sequence];
  const double childTotal = TotalDuration(*child);
  // The delay counts once, not per loop: a delay of 0.2 with two rounds of 0.5 seconds takes up
  // 1.2.
  const float span = child->delay + static_cast<float>(childTotal);
  const float start = PlaceAt(timeline, placement, at, span);
  InsertSorted(timeline, SequenceChild{start, childKey.index, nullptr, false});
  // From here on the loops over active_ skip the child, even though its entry stays until the next
  // compaction.
  child->parent = sequenceKey.index;
  // Only flagged, not compacted at once, because a sequence may be built in a callback while
  // active_ is being walked.
  needsCompaction_ = true;  // it leaves the list of top-level tweens
  return true;
}

bool TweenModule::AddCallback(TweenKey sequenceKey, TweenCallback callback, Placement placement, float at) {
  Slot* sequence = Find(sequenceKey);
  if (!Placeable(sequence, "callback")) return false;
  SequenceData& timeline = *sequences_[sequence->extra->sequence];
  // A callback takes no time, but it still sets lastStart, so a Join after it starts at the
  // callback's time. An insert beyond the end does lengthen the timeline.
  const float start = PlaceAt(timeline, placement, at, 0.0f);
  InsertSorted(timeline, SequenceChild{start, TweenKey::kNone, std::move(callback), false});
  return true;
}

bool TweenModule::AddInterval(TweenKey sequenceKey, float seconds) {
  Slot* sequence = Find(sequenceKey);
  if (!Placeable(sequence, "interval")) return false;
  SequenceData& timeline = *sequences_[sequence->extra->sequence];
  // An interval leaves no child, only a longer timeline. On a timeline of 1.0, an interval of 0.5
  // gives 1.5, and a Join after it starts at 1.0, alongside the pause.
  PlaceAt(timeline, Placement::Append, 0.0f, CheckedDuration(seconds, "interval"));
  return true;
}

}  // namespace korvo
