// The frame step of the tween module: advancing, rendering values, sequence
// timelines, completion and ending.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween_effects.h"
#include "engine/tween/tween_module.h"

namespace korvo {

using tween_detail::Kind;
using tween_detail::SequenceChild;
using tween_detail::SequenceData;
using tween_detail::SlotState;

namespace {
// A frame that skips more rounds of a looping sequence than this jumps over
// the rest instead of playing each one through.
constexpr int kMaxRoundsPerFrame = 8;
// Frame times and durations are floats: three frames of 0.1 s add up to a
// hair less than 0.3f. A tween this close to its end counts as done.
constexpr double kEndTolerance = 1e-5;

// The packed form is x y z w but the constructor takes w first, so the identity (0, 0, 0, 1) has
// to become quat(1, 0, 0, 0).
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
}  // namespace

void TweenModule::Update(float deltaTime, float unscaledDeltaTime) {
  // Above zero, this keeps Finish from compacting active_ while the loop below is still indexing
  // it.
  ++walkDepth_;
  // Tweens started during the walk are appended and wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    Slot& slot = SlotAt(index);
    // A callback earlier in this walk may have ended the slot. One with a parent is driven by its
    // sequence through RenderChild and would be stepped twice here.
    if (slot.state != SlotState::Alive || slot.parent != TweenKey::kNone) continue;
    Advance(index, slot, slot.unscaled ? unscaledDeltaTime : deltaTime);
  }
  EndWalk();
}

void TweenModule::Advance(uint32_t index, Slot& slot, float delta) {
  if (slot.hasTarget && !slot.target.IsAlive()) {
    Finish(index, false);  // its callbacks may point into the destroyed object
    return;
  }
  if (slot.paused) return;
  slot.elapsed += delta;
  // The delay is counted once, before the first round. With a delay of 0.5 and 0.4 s elapsed the
  // position is -0.1, so nothing is written and the start value is not read yet.
  const double position = slot.elapsed - slot.delay;
  if (position < 0.0) return;
  // An unstarted tween takes the long way, because Start has to set the start value and
  // inverseDuration that this branch reads.
  if (slot.started && slot.kind == Kind::Lerp && slot.loops == 1 && !slot.hasUpdate) {
    // The common case, kept short: one round of a plain value tween.
    const bool done = position + kEndTolerance >= slot.duration;
    // An instant tween is done at position 0 and gets 1 here, so its inverseDuration of 0 is never
    // used.
    const float progress = done ? 1.0f : static_cast<float>(position) * slot.inverseDuration;
    slot.setter(slot.start + (slot.end - slot.start) * Evaluate(slot.ease, progress, slot.extra->shape));
    if (done) Complete(index, slot);
    return;
  }
  AdvanceRounds(index, slot, position);
}

void TweenModule::AdvanceRounds(uint32_t index, Slot& slot, double position) {
  // Setters and callbacks can end this tween. MarkDead raises the generation, so comparing with
  // this copy tells whether the slot is still ours.
  const uint32_t generation = slot.generation;
  if (!slot.started) Start(slot);
  const double total = TotalDuration(slot);
  // An infinite total is never reached, so an endless tween goes on until something else ends it.
  const bool done = position + kEndTolerance >= total;
  // The last frame renders the exact total: a 1 s tween at 1.03 s is drawn at 1.0.
  Render(index, slot, done ? total : position);
  if (!Live(index, generation)) return;
  if (slot.hasUpdate) {
    slot.extra->onUpdate();
    if (!Live(index, generation)) return;
  }
  if (done) Complete(index, slot);
}

// Runs once per tween. Rewind does not clear started, so later rounds reuse the start value
// captured here.
void TweenModule::Start(Slot& slot) {
  slot.started = true;
  slot.inverseDuration = slot.duration > 0.0f ? 1.0f / slot.duration : 0.0f;
  // A sequence has no value of its own; each child is started when the playhead reaches it.
  if (slot.kind == Kind::Sequence) return;
  if (!slot.hasFrom && slot.extra->getter) slot.start = slot.extra->getter();
  // Has to follow the getter call, since it copies the start value just read.
  if (slot.holdEnd) slot.end = slot.start;
}

void TweenModule::Render(uint32_t index, Slot& slot, double position) {
  if (slot.kind == Kind::Sequence) {
    RenderSequence(index, slot, position);
    return;
  }
  // An instant tween skips the division and shows its end value at any position.
  float progress = 1.0f;
  if (slot.duration > 0.0f) {
    // Positions are never negative, so truncation is the floor.
    auto round = static_cast<int64_t>(position / slot.duration);
    double local = position - static_cast<double>(round) * slot.duration;
    // The final position divides into one round too many. With duration 2 and 3 loops, position 5
    // gives round 2 at progress 0.5, but position 6 gives round 3 at progress 0; this turns it
    // into round 2 at progress 1.
    if (slot.loops > 0 && round >= slot.loops) {
      round = slot.loops - 1;
      local = slot.duration;
    }
    progress = std::clamp(static_cast<float>(local / slot.duration), 0.0f, 1.0f);
    // Odd rounds run backwards, so a yoyo of 2 rounds finishes with its start value.
    if (slot.loopType == LoopType::Yoyo && (round & 1) != 0) progress = 1.0f - progress;
  }
  slot.lastPosition = static_cast<float>(position);
  Apply(slot, progress);
}

void TweenModule::Apply(Slot& slot, float progress) {
  switch (slot.kind) {
    case Kind::Lerp:
      slot.setter(slot.start + (slot.end - slot.start) * Evaluate(slot.ease, progress, slot.extra->shape));
      break;
    case Kind::Slerp: {
      const glm::quat q =
          glm::slerp(ToQuat(slot.start), ToQuat(slot.end), Evaluate(slot.ease, progress, slot.extra->shape));
      slot.setter(glm::vec4(q.x, q.y, q.z, q.w));
      break;
    }
    // Punch and shake receive the raw progress; the slot's ease has no effect on them.
    case Kind::Punch:
      slot.setter(slot.start + glm::vec4(PunchOffset(progress, glm::vec3(slot.end), slot.extra->vibrato,
                                                     slot.extra->elasticity),
                                         0.0f));
      break;
    case Kind::Shake:
      slot.setter(slot.start +
                  glm::vec4(ShakeOffset(progress, glm::vec3(slot.end), slot.extra->vibrato,
                                        slot.extra->elasticity, slot.extra->fadeOut, slot.extra->seed),
                            0.0f));
      break;
    case Kind::Sequence:
      break;
  }
}

// ---- sequences -------------------------------------------------------------

void TweenModule::RenderSequence(uint32_t index, Slot& slot, double position) {
  SequenceData& timeline = *sequences_[slot.extra->sequence];
  const uint32_t generation = slot.generation;
  const double length = timeline.duration;
  int64_t round = 0;
  float time = 0.0f;
  // A sequence without length stays at round 0 and time 0, and its children there are still
  // rendered below.
  if (length > 0.0) {
    round = static_cast<int64_t>(position / length);
    double local = position - static_cast<double>(round) * length;
    if (slot.loops > 0 && round >= slot.loops) {
      round = slot.loops - 1;
      local = length;
    }
    time = static_cast<float>(local);
  }
  const bool yoyo = slot.loopType == LoopType::Yoyo;
  // Happens when this sequence is a child and its parent plays backwards. The loop below then
  // replays the rounds from 0 up to the wanted one.
  if (round < slot.extra->currentLoop) Rewind(index);  // played backwards from outside: start over
  // From round 0 to round 20 the counter jumps to 19, so only round 19 is finished before 20 is
  // played. A step of exactly 8 rounds is still played in full.
  if (round - slot.extra->currentLoop > kMaxRoundsPerFrame)
    slot.extra->currentLoop = static_cast<int32_t>(round - 1);
  // Finish every round passed since the last frame before playing this one.
  while (slot.extra->currentLoop < round) {
    const bool wasBackwards = yoyo && (slot.extra->currentLoop % 2 != 0);
    // A forward round is finished at its full length, a backward one at 0.
    RenderTimeline(index, timeline, wasBackwards ? 0.0f : timeline.duration, !wasBackwards);
    if (!Live(index, generation)) return;
    slot.extra->currentLoop += 1;
    if (!yoyo) {
      RewindChildren(timeline);
    } else if (slot.extra->currentLoop % 2 == 0) {
      // The backward round has already brought the tweens to their start, so only the callbacks
      // need arming again. They fire once per pair of rounds.
      for (SequenceChild& child : timeline.children) child.fired = false;
    }
  }
  const bool backwards = yoyo && (round % 2 != 0);
  // In a backward round the playhead is mirrored: 0.5 s into a 2 s round renders the timeline at
  // 1.5.
  RenderTimeline(index, timeline, backwards ? timeline.duration - time : time, !backwards);
  if (Live(index, generation)) slot.lastPosition = static_cast<float>(position);
}

void TweenModule::RenderTimeline(uint32_t index, SequenceData& timeline, float time, bool forward) {
  const uint32_t generation = SlotAt(index).generation;
  const size_t count = timeline.children.size();
  for (size_t k = 0; k < count; ++k) {
    // Playing backwards visits the latest child first, so where children share a property the
    // earliest one writes last.
    SequenceChild& child = timeline.children[forward ? k : count - 1 - k];
    const float local = time - child.at;
    if (child.slot == TweenKey::kNone) {
      if (forward && !child.fired && local + kEndTolerance >= 0.0) {
        // Set before the call, because the callback may end the sequence and the entry should not
        // be written after that.
        child.fired = true;
        if (child.callback) child.callback();
        if (!Live(index, generation)) return;
      }
      continue;
    }
    RenderChild(child.slot, local, forward);
    if (!Live(index, generation)) return;
  }
}

// A child does not count its own time: local comes from the parent's playhead, so elapsed, paused
// and unscaled are not looked at here.
void TweenModule::RenderChild(uint32_t index, float local, bool forward) {
  Slot& child = SlotAt(index);
  if (child.state != SlotState::Alive) return;
  if (child.hasTarget && !child.target.IsAlive()) {
    child.completed = true;  // its target is gone: skipped, no callbacks
    return;
  }
  const float position = local - child.delay;
  // A child still ahead of the playhead stays unstarted. Its start value is read on arrival, so a
  // second appended move begins where the first one left the object.
  if (!child.started && position + kEndTolerance < 0.0) return;
  const auto total = static_cast<float>(TotalDuration(child));
  const float clamped = position + kEndTolerance >= total ? total : std::clamp(position, 0.0f, total);
  // Also lets an instant child through the next check after a rewind: its position is 0 both
  // before and after, yet it has to be written again.
  const bool reachesEnd = forward && position + kEndTolerance >= total && !child.completed;
  // Only a child whose position moved is written, so that children that are
  // waiting or done never overwrite the one playing now.
  if (child.started && clamped == child.lastPosition && !reachesEnd) return;
  const uint32_t generation = child.generation;
  if (!child.started) Start(child);
  Render(index, child, clamped);
  if (!Live(index, generation)) return;
  if (child.hasUpdate) {
    child.extra->onUpdate();
    if (!Live(index, generation)) return;
  }
  if (reachesEnd) {
    // The child is not finished here. It stays alive so that later rounds can rewind it, and it
    // dies with its sequence in MarkDead.
    child.completed = true;
    if (child.extra->onComplete) child.extra->onComplete();
  } else if (clamped < total) {
    // Moving back from the end arms onComplete again, so a yoyo fires it in each forward round.
    child.completed = false;
  }
}

void TweenModule::RewindChildren(SequenceData& timeline) {
  // Latest first, so that the earliest child's start value is the one left.
  for (size_t k = timeline.children.size(); k-- > 0;) {
    SequenceChild& child = timeline.children[k];
    child.fired = false;
    if (child.slot != TweenKey::kNone) Rewind(child.slot);
  }
}

// Puts a slot back to position 0 with the start value it already has. An unstarted tween is left
// alone, as it has no start value to write.
void TweenModule::Rewind(uint32_t index) {
  Slot& slot = SlotAt(index);
  if (slot.kind == Kind::Sequence) {
    RewindChildren(*sequences_[slot.extra->sequence]);
    slot.extra->currentLoop = 0;
    if (slot.started) slot.lastPosition = 0.0f;
  } else if (slot.started && slot.lastPosition != 0.0f && (!slot.hasTarget || slot.target.IsAlive())) {
    Render(index, slot, 0.0);
  }
  slot.completed = false;
}

// ---- ending ----------------------------------------------------------------

void TweenModule::Complete(uint32_t index, Slot& slot) {
  const uint32_t generation = slot.generation;
  slot.completed = true;
  if (slot.extra->onComplete) {
    // If onComplete asks to complete this same tween, End sees the flag and finishes it without
    // calling onComplete a second time.
    slot.completing = true;
    slot.extra->onComplete();
    if (!Live(index, generation)) return;
    slot.completing = false;
  }
  // onKill therefore comes after onComplete, unless onComplete itself has ended the tween.
  Finish(index, true);
}

void TweenModule::End(uint32_t index, bool complete) {
  Slot& slot = SlotAt(index);
  if (slot.hasTarget && !slot.target.IsAlive()) {
    Finish(index, false);
    return;
  }
  if (!complete || slot.completing) {
    Finish(index, true);
    return;
  }
  const uint32_t generation = slot.generation;
  // A tween completed before its first frame still needs its start value for the final render.
  if (!slot.started) Start(slot);
  const double total = TotalDuration(slot);
  if (std::isfinite(total)) {
    Render(index, slot, total);
  } else if (slot.kind == Kind::Sequence) {
    SequenceData& timeline = *sequences_[slot.extra->sequence];
    // An endless sequence has no last position, so it completes at the end of one forward round.
    RenderTimeline(index, timeline, timeline.duration, true);
  } else {
    Apply(slot, 1.0f);  // endless loops complete at the end value
  }
  if (!Live(index, generation)) return;
  Complete(index, slot);
}

void TweenModule::MarkDead(uint32_t index) {
  Slot& slot = SlotAt(index);
  // Makes a second call harmless: the generation goes up only once per use.
  if (slot.state != SlotState::Alive) return;
  slot.state = SlotState::Dead;
  ++slot.generation;  // every handle reads as done from here on
  if (slot.extra->sequence == TweenKey::kNone) return;
  // Children end with their sequence, without callbacks of their own.
  for (SequenceChild& child : sequences_[slot.extra->sequence]->children)
    if (child.slot != TweenKey::kNone) MarkDead(child.slot);
}

void TweenModule::Finish(uint32_t index, bool notify) {
  Slot& slot = SlotAt(index);
  if (slot.state != SlotState::Alive) return;
  // Comes before onKill, so the callback already sees the tween as ended and a kill from inside it
  // does nothing.
  MarkDead(index);
  needsCompaction_ = true;
  if (notify && slot.extra->onKill && (!slot.hasTarget || slot.target.IsAlive())) slot.extra->onKill();
  if (walkDepth_ == 0 && needsCompaction_) Compact();
}

}  // namespace korvo
