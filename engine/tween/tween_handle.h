#pragma once
// Handles to tweens and sequences. A handle is a small value (copy freely);
// it knows the round of its slot, so once its tween has ended every call on
// it does nothing and IsDone() reads true. Settings are fluent:
//   Tweens::Move(transform, end, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
// Handles belong to their world and must not outlive it.
#include <cstdint>
#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tween_value.h"

namespace korvo {

class Object;
class TweenModule;
namespace tween_detail {
struct TweenSlot;
}

class TweenHandleBase {
 public:
  TweenHandleBase() = default;
  TweenHandleBase(TweenModule* module, TweenKey key) : module_(module), key_(key) {}

  /// True once the tween completed, was killed or lost its target; a null handle is done.
  /// Inside a sequence: true once it has played to its end in the current round.
  bool IsDone() const;
  bool IsActive() const { return !IsDone(); }
  /// Alive and not paused.
  bool IsPlaying() const;
  /// Ends the tween; complete jumps to the end values and fires its completion callbacks first.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  /// Seconds of one round (a sequence: its timeline); 0 once ended.
  float Duration() const;

  TweenKey Key() const { return key_; }
  TweenModule* Owner() const { return module_; }
  bool operator==(const TweenHandleBase& other) const {
    return module_ == other.module_ && key_.index == other.key_.index &&
           key_.generation == other.key_.generation;
  }

 protected:
  tween_detail::TweenSlot* Slot() const;
  void ApplyEase(Ease ease, EaseShape shape);
  void ApplyDelay(float seconds);
  void ApplyLoops(int loops, LoopType type);
  void ApplyUnscaled(bool unscaled);
  void ApplyId(uint64_t id);
  void ApplyTarget(const Object* target);
  void ApplyUpdate(TweenCallback callback);
  void ApplyComplete(TweenCallback callback);
  void ApplyKill(TweenCallback callback);
  void ApplyFrom(const glm::vec4& value, bool valid);

  TweenModule* module_ = nullptr;
  TweenKey key_;
};

/// The settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandleBase {
 public:
  using TweenHandleBase::TweenHandleBase;

  /// The curve with its standard shape.
  Self& SetEase(Ease ease) {
    ApplyEase(ease, EaseShape{});
    return Me();
  }
  /// Back: overshoot (1.70158 standard); Elastic: amplitude (1 or more) and period (0: standard).
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) {
    EaseShape shape;
    if (ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic) {
      shape.amplitude = overshootOrAmplitude;
    } else {
      shape.overshoot = overshootOrAmplitude;
    }
    shape.period = period;
    ApplyEase(ease, shape);
    return Me();
  }
  /// Seconds before the tween starts (scaled or real time as the tween counts).
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return Me();
  }
  /// Rounds to play (-1: forever; a tween inside a sequence plays a finite number).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return Me();
  }
  /// Count real frame time, so that a time scale of 0 does not stop the tween.
  Self& SetUnscaledTime(bool unscaled = true) {
    ApplyUnscaled(unscaled);
    return Me();
  }
  /// An id for KillById (0 means none).
  Self& SetId(uint64_t id) {
    ApplyId(id);
    return Me();
  }
  /// The object this tween animates: Kill(target) finds it, and its destruction ends the tween.
  Self& SetTarget(const Object* target) {
    ApplyTarget(target);
    return Me();
  }
  /// Called after every frame that changed the value.
  Self& OnUpdate(TweenCallback callback) {
    ApplyUpdate(std::move(callback));
    return Me();
  }
  /// Called when the tween reaches its end, or is killed with complete.
  Self& OnComplete(TweenCallback callback) {
    ApplyComplete(std::move(callback));
    return Me();
  }
  /// Called when the tween ends by completion or kill (not when its target was destroyed).
  Self& OnKill(TweenCallback callback) {
    ApplyKill(std::move(callback));
    return Me();
  }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings<Tween>::TweenSettings;

  /// Starts from this value instead of reading the current one (written when the tween starts).
  template <class T>
  requires tween_detail::kTweenable<T> Tween& From(const T& value) {
    ApplyFrom(tween_detail::Pack(value), tween_detail::IsFinite(value));
    return *this;
  }
};

class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings<Sequence>::TweenSettings;

  /// Adds a tween (or sequence) at the end of the timeline; the sequence owns it from now on.
  Sequence& Append(const TweenHandleBase& tween);
  /// Adds a tween at the start time of the child, callback or interval added last.
  Sequence& Join(const TweenHandleBase& tween);
  /// Adds a tween at a time (seconds from the sequence start).
  Sequence& Insert(float seconds, const TweenHandleBase& tween);
  /// Extends the timeline by a pause (seconds).
  Sequence& AppendInterval(float seconds);
  /// Calls back when the timeline reaches its current end.
  Sequence& AppendCallback(TweenCallback callback);
  /// Calls back at a time (seconds from the sequence start).
  Sequence& InsertCallback(float seconds, TweenCallback callback);
};

}  // namespace korvo
