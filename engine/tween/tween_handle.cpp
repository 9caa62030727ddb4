/*
 * Turns calls on a handle into changes to the slot it refers to. The key is looked up again
 * through the module on each call, so a null handle or an ended tween changes nothing. Plain
 * settings are written straight into the slot, with bad numbers logged and then replaced or
 * refused. Ending a tween and building a sequence are passed on to the module, which keeps the
 * rules for both.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_module.h"

namespace korvo {

// Null for a null handle as well as for a key whose slot has been freed or reused, so callers need
// one test. Don't keep the pointer: the slot can later hold another tween.
tween_detail::TweenSlot* TweenHandleBase::Slot() const { return module_ ? module_->Find(key_) : nullptr; }

bool TweenHandleBase::IsDone() const { return !module_ || module_->IsDone(key_); }

bool TweenHandleBase::IsPlaying() const {
  const tween_detail::TweenSlot* slot = Slot();
  // A live slot is not enough: IsDone() is also true when the target was destroyed, or when a
  // child has finished its round.
  return slot && !slot->paused && !IsDone();
}

void TweenHandleBase::Kill(bool complete) {
  if (module_) module_->Kill(key_, complete);
}

void TweenHandleBase::Pause() {
  if (auto* slot = Slot()) slot->paused = true;
}

void TweenHandleBase::Play() {
  if (auto* slot = Slot()) slot->paused = false;
}

float TweenHandleBase::Duration() const { return module_ ? module_->Duration(key_) : 0.0f; }

void TweenHandleBase::ApplyEase(Ease ease, EaseShape shape) {
  auto* slot = Slot();
  if (!slot) return;
  // Checked before anything is written, so a refused curve leaves the old ease and shape in place.
  if (ease >= Ease::Count) {
    Log::AssertFailure("Tween ease {} refused: not a known curve; keeping {}", static_cast<int>(ease),
                       EaseName(slot->ease));
    return;
  }
  // One bad parameter resets all three, but the chosen curve is still applied.
  if (!std::isfinite(shape.overshoot) || !std::isfinite(shape.amplitude) || !std::isfinite(shape.period)) {
    Log::AssertFailure("Tween ease parameters refused: not finite numbers; using the standard shape");
    shape = EaseShape{};
  }
  slot->ease = ease;
  slot->extra->shape = shape;
}

void TweenHandleBase::ApplyDelay(float seconds) {
  auto* slot = Slot();
  // The null test must come first, because the second test dereferences the slot.
  if (!slot || !module_->CanChangeTiming(*slot, "delay")) return;
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Warning("Tween delay {} refused: it must be 0 or more seconds; using 0", seconds);
    seconds = 0.0f;
  }
  slot->delay = seconds;
}

void TweenHandleBase::ApplyLoops(int loops, LoopType type) {
  auto* slot = Slot();
  if (!slot || !module_->CanChangeTiming(*slot, "loops")) return;
  // Valid counts are -1 and 1 upwards, so 0 and -2 both become 1.
  if (loops == 0 || loops < -1) {
    Log::Warning("Tween loops {} refused: use a positive count or -1 for ever; playing once", loops);
    loops = 1;
  }
  slot->loops = loops;
  slot->loopType = type;
}

void TweenHandleBase::ApplyUnscaled(bool unscaled) {
  if (auto* slot = Slot()) slot->unscaled = unscaled;
}

void TweenHandleBase::ApplyId(uint64_t id) {
  if (auto* slot = Slot()) slot->extra->id = id;
}

void TweenHandleBase::ApplyTarget(const Object* target) {
  auto* slot = Slot();
  if (!slot) return;
  slot->target = RefBase(target);
  // IsDone() tests the reference only when this flag is set; without it, a tween that never had a
  // target would look like one whose target died.
  slot->hasTarget = target != nullptr;
}

void TweenHandleBase::ApplyUpdate(TweenCallback callback) {
  if (auto* slot = Slot()) {
    // Must be read before the move below, which leaves the callback empty.
    slot->hasUpdate = static_cast<bool>(callback);
    slot->extra->onUpdate = std::move(callback);
  }
}

void TweenHandleBase::ApplyComplete(TweenCallback callback) {
  if (auto* slot = Slot()) slot->extra->onComplete = std::move(callback);
}

void TweenHandleBase::ApplyKill(TweenCallback callback) {
  if (auto* slot = Slot()) slot->extra->onKill = std::move(callback);
}

void TweenHandleBase::ApplyFrom(const glm::vec4& value, bool valid) {
  auto* slot = Slot();
  if (!slot) return;
  if (!valid) {
    Log::AssertFailure(
        "Tween start value refused: it is not a number; the tween starts from the current value");
    return;
  }
  if (slot->started) {
    Log::Warning("Tween start value ignored: the tween has started already");
    return;
  }
  slot->start = value;
  slot->hasFrom = true;
}

// ---- sequences -------------------------------------------------------------

namespace {
// A key has meaning only within its own module: the same index and generation elsewhere would name
// an unrelated tween. A null tween handle fails here too, as callers have checked that the
// sequence's module is not null.
bool SameWorld(const TweenModule* sequence, const TweenHandleBase& tween) {
  if (tween.Owner() == sequence) return true;
  Log::AssertFailure("Sequence add ignored: the tween is missing or belongs to another world");
  return false;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandleBase& tween) {
  // The last argument is a time that only Insert reads, so Append and Join pass 0.
  if (module_ && SameWorld(module_, tween))
    module_->AddChild(key_, tween.Key(), TweenModule::Placement::Append, 0);
  return *this;
}

Sequence& Sequence::Join(const TweenHandleBase& tween) {
  if (module_ && SameWorld(module_, tween))
    module_->AddChild(key_, tween.Key(), TweenModule::Placement::Join, 0);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandleBase& tween) {
  if (module_ && SameWorld(module_, tween))
    module_->AddChild(key_, tween.Key(), TweenModule::Placement::Insert, seconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (module_) module_->AddInterval(key_, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (module_) module_->AddCallback(key_, std::move(callback), TweenModule::Placement::Append, 0);
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
  if (module_) module_->AddCallback(key_, std::move(callback), TweenModule::Placement::Insert, seconds);
  return *this;
}

}  // namespace korvo
