#pragma once
// Timed routines: C++20 coroutines returning Routine, started on a component
// that owns them (or on the world's shared runner) and resumed by the frame
// loop. A routine's first step runs inside StartRoutine; each co_await then
// suspends it until its wait is over:
//
//   korvo::Routine Blink(korvo::Ref<Lamp> lamp) {
//     co_await korvo::WaitForSeconds(0.5);      // scaled game time
//     co_await korvo::NextFrame();
//     co_await korvo::WaitUntil([lamp] { return lamp && lamp->ready; });
//     co_await FadeOut(lamp);                   // another routine: resumes when it ends
//     co_await tween;                           // anything with bool IsDone() const
//   }
//   handle = korvo::StartRoutine(*this, Blink(this));
//
// Routines stop when their owner's object is deactivated or destroyed, by
// handle, or with StopAllRoutines; a stopped routine's frame is destroyed (its
// locals' destructors run) and it never resumes. See docs/routines.md.
#include <coroutine>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/routine/frame_pool.h"
#include "engine/routine/wait.h"
#include "engine/world/object.h"
#include "engine/world/time.h"

namespace korvo {

class Component;
class RoutineScheduler;
class Routine;

namespace detail {
inline constexpr uint32_t kNoRoutine = 0xffffffffu;
class RoutineAwaiter;

/// The cold part of a routine's state: what it waits for beyond a frame, its
/// owner and its place in the walk. Kept in the scheduler's table by slot, so
/// that a frame holds only what every walk reads: a small routine's frame is
/// one cache line, and 10,000 of them stream through the cache at half the cost.
struct RoutineWaitState {
  struct PollWait {
    void* context;
    bool (*isOver)(void*);
  };
  union {
    double end = 0.0;  // time waits: clock reading at which the wait is over
    PollWait poll;
  };
  RefBase owner;                      // reads as missing once the owner is freed
  uint32_t activeIndex = kNoRoutine;  // place in the scheduler's walk list
};

/// The part of the scheduler that a routine's promise reads inline.
class RoutineSchedulerBase {
 public:
  explicit RoutineSchedulerBase(const Clock& clock) : clock_(clock) {}
  const Clock& WaitClock() const { return clock_; }
  RoutineWaitState& WaitState(uint32_t slot) { return waits_[slot]; }

 protected:
  ~RoutineSchedulerBase() = default;
  const Clock& clock_;
  std::vector<RoutineWaitState> waits_;  // by slot
};

/// Adds the routine in `slot` to this frame's end-of-frame list.
void QueueEndOfFrame(RoutineSchedulerBase& scheduler, uint32_t slot);

// The kind of wait and the frame stamp live in the routine's own frame: the
// scheduler's walk touches the frame anyway to resume it. The rest of a wait
// (its end time, its predicate) is in the scheduler's table.
class RoutinePromise : public PooledFrame {
 public:
  Routine get_return_object() noexcept;
  // A routine runs only once started: creating one just builds its frame.
  std::suspend_always initial_suspend() const noexcept { return {}; }
  // The scheduler destroys the frame after the final step.
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() const;

  template <class A>
  decltype(auto) await_transform(A&& awaitable);

  /// Called by the waits: records what this routine waits for. The frame in
  /// which the wait began is stamped by the scheduler (see Run), not here:
  /// this runs for every routine every frame.
  void Suspend(const Wait& wait) {
    kind_ = wait.kind;  // harmless on a stopped routine: it never resumes
    switch (wait.kind) {
      case WaitKind::ScaledTime:
        scheduler_->WaitState(slot_).end = scheduler_->WaitClock().time + wait.seconds;
        break;
      case WaitKind::RealTime:
        scheduler_->WaitState(slot_).end = scheduler_->WaitClock().unscaledTime + wait.seconds;
        break;
      case WaitKind::Poll:
        scheduler_->WaitState(slot_).poll = {wait.context, wait.isOver};
        break;
      case WaitKind::EndOfFrame:
        if (!stopped_) QueueEndOfFrame(*scheduler_, slot_);
        break;
      default:
        break;
    }
  }

 private:
  friend class korvo::RoutineScheduler;
  friend class RoutineAwaiter;
  // Hot fields first: the walk reads them for every routine, every frame.
  bool executing_ = false;  // on the call stack right now
  bool stopped_ = false;    // stop requested; the frame goes once nothing of it executes
  bool owned_ = false;      // has a component owner
  WaitKind kind_ = WaitKind::NextFrame;
  uint32_t slot_ = kNoRoutine;
  int64_t frame_ = 0;  // not due before the frame after this one
  RoutineSchedulerBase* scheduler_ = nullptr;
};
}  // namespace detail

/// The return type of a routine function. Move-only; a routine that is
/// never started is destroyed without running.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend class detail::RoutinePromise;
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  std::coroutine_handle<promise_type> handle_;
};

/// Names a started routine. It stays valid after the routine ends (and then
/// reads as not running); a default handle names nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  /// True when the handle names a routine (running or not).
  explicit operator bool() const { return index_ != detail::kNoRoutine; }
  /// True while the routine runs (in the current world).
  bool IsRunning() const;
  /// The polling contract: a routine handle can be awaited by tasks and routines.
  bool IsDone() const { return !IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(const RoutineScheduler* scheduler, uint32_t index, uint32_t generation)
      : scheduler_(scheduler), index_(index), generation_(generation) {}
  const RoutineScheduler* scheduler_ = nullptr;
  uint32_t index_ = detail::kNoRoutine;
  uint32_t generation_ = 0;
};

/// Starts a routine owned by the component: its first step runs now. Refused
/// (logged, empty handle) when the component's object is inactive.
RoutineHandle StartRoutine(Component& owner, Routine routine);
/// Stops the routine if it still runs and clears the handle; harmless twice.
void StopRoutine(RoutineHandle& handle);
/// Stops every routine the component owns.
void StopAllRoutines(Component& owner);
/// Starts a routine on the current world's shared runner (owned by no component).
RoutineHandle StartSharedRoutine(Routine routine);
/// Stops every routine on the current world's shared runner.
void StopAllSharedRoutines();

namespace detail {
inline Routine RoutinePromise::get_return_object() noexcept {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

/// Awaiting a routine from a routine starts it as a child on the same owner:
/// the awaiting routine resumes as soon as the child ends.
class RoutineAwaiter {
 public:
  explicit RoutineAwaiter(Routine routine) : routine_(std::move(routine)) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> handle);
  void await_resume() const noexcept {}

 private:
  Routine routine_;
};

template <class A>
decltype(auto) RoutinePromise::await_transform(A&& awaitable) {
  if constexpr (std::is_same_v<std::remove_cvref_t<A>, Routine>) {
    static_assert(!std::is_lvalue_reference_v<A>, "co_await a routine as a temporary or with std::move");
    return RoutineAwaiter(std::move(awaitable));
  } else {
    return TransformAwaitable(std::forward<A>(awaitable));
  }
}
}  // namespace detail

}  // namespace korvo
