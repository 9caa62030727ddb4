#pragma once
// Waits shared by timed routines (engine/routine/routine.h) and asynchronous
// tasks (engine/routine/task.h). An awaitable only describes what it waits
// for (a Wait); the promise of the coroutine that awaits it hands the Wait to
// its scheduler, which tests it once per frame in its own phase.
//
// The polling contract: any object with `bool IsDone() const` (a tween
// handle, a routine handle, a task, a scene operation) can be awaited
// directly, through a std::shared_ptr, or as a range of them (WhenAll).
// It is tested once when awaited (no suspension if already done) and then
// once per frame.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/routine/cancellation.h"

namespace korvo {

/// Which clock a delay runs on: scaled game time, or real (unscaled) time.
enum class TimeMode : uint8_t { Scaled, Real };

enum class WaitKind : uint8_t {
  NextFrame,   // the next frame's resuming phase
  ScaledTime,  // scaled seconds, at least until the next frame
  RealTime,    // unscaled seconds, at least until the next frame
  EndOfFrame,  // after render, this frame (or the next if already there)
  Poll,        // until isOver(context) is true, tested once per frame
  Child,       // a routine waiting for the routine it started (routines only)
};

/// What a suspended coroutine waits for.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;  // time waits: duration in seconds
  void* context = nullptr;
  bool (*isOver)(void* context) = nullptr;
};

// ---- the polling contract ---------------------------------------------------

/// An object that reports completion through `bool IsDone() const`.
template <class T>
concept Pollable = requires(const T& item) {
  { item.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
template <class T>
struct IsSharedPollable : std::false_type {};
template <Pollable P>
struct IsSharedPollable<std::shared_ptr<P>> : std::true_type {};
}  // namespace detail

/// A pollable object or a shared pointer to one (a null pointer counts as done).
template <class T>
concept PollableItem = Pollable<T> || detail::IsSharedPollable<T>::value;

/// A range of pollable items: done when every item is done.
template <class T>
concept PollableRange = !PollableItem<T> && std::ranges::input_range<const T> &&
                        PollableItem<std::remove_cvref_t<std::ranges::range_reference_t<const T>>>;

template <class T>
concept PollableAny = PollableItem<T> || PollableRange<T>;

/// An object that is itself an awaiter (our waits, task awaiters).
template <class T>
concept Awaiter = requires(T& awaiter) {
  { awaiter.await_ready() } -> std::convertible_to<bool>;
};

template <PollableItem T>
bool IsDoneOf(const T& item) {
  if constexpr (detail::IsSharedPollable<T>::value)
    return !item || static_cast<bool>(item->IsDone());
  else
    return static_cast<bool>(item.IsDone());
}

template <PollableRange R>
bool IsDoneOf(const R& range) {
  for (const auto& item : range)
    if (!IsDoneOf(item)) return false;
  return true;
}

// ---- frame and time waits ---------------------------------------------------

/// Suspends on a frame, time or end-of-frame wait. Kept as plain scalars:
/// the wait is built in registers on the hot path of every resumption.
struct WaitAwaiter {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  WaitAwaiter(WaitKind kindIn, double secondsIn = 0.0) : kind(kindIn), seconds(secondsIn) {}
  // Member by member on purpose: the coroutine copies its awaiter right
  // after building it, and a single wide copy of the two fresh fields stalls
  // on store forwarding (it doubled the cost of a resumption).
  WaitAwaiter(const WaitAwaiter& other) noexcept : kind(other.kind), seconds(other.seconds) {}
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().Suspend(Wait{kind, seconds, nullptr, nullptr});
  }
  void await_resume() const noexcept {}
};

/// A wait of one frame, or of the end of the frame: the commonest waits, so
/// they carry no data at all (nothing to build in the coroutine frame).
template <WaitKind kKind>
struct FixedWaitAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().Suspend(Wait{kKind, 0.0, nullptr, nullptr});
  }
  void await_resume() const noexcept {}
  operator WaitAwaiter() const { return WaitAwaiter(kKind); }
};

/// Resumes in the next frame's resuming phase.
inline FixedWaitAwaiter<WaitKind::NextFrame> NextFrame() { return {}; }
/// Seconds of scaled game time; 0 or less still lasts until the next frame (NaN is logged and taken as 0).
WaitAwaiter WaitForSeconds(double seconds);
/// Seconds of real (unscaled) time: the time scale does not stretch it.
WaitAwaiter WaitForSecondsRealtime(double seconds);
/// Seconds on the given clock (the task library's name for the two waits above).
WaitAwaiter Delay(double seconds, TimeMode mode = TimeMode::Scaled);
/// Resumes after this frame's render (the next frame's, when already past it).
inline FixedWaitAwaiter<WaitKind::EndOfFrame> WaitForEndOfFrame() { return {}; }

// ---- predicate waits --------------------------------------------------------

namespace detail {
template <class F, bool kWhile>
class PredicateAwaiter {
 public:
  explicit PredicateAwaiter(F predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() { return Over(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().Suspend(Wait{WaitKind::Poll, 0.0, this, &Test});
  }
  void await_resume() const noexcept {}

 private:
  bool Over() { return static_cast<bool>(predicate_()) != kWhile; }
  static bool Test(void* self) { return static_cast<PredicateAwaiter*>(self)->Over(); }
  F predicate_;
};

template <class F>
class CancellableUntilAwaiter {
 public:
  CancellableUntilAwaiter(F predicate, CancellationToken token)
      : predicate_(std::move(predicate)), token_(std::move(token)) {}
  bool await_ready() { return Over(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().Suspend(Wait{WaitKind::Poll, 0.0, this, &Test});
  }
  /// True when the predicate held, false when the token was cancelled first.
  bool await_resume() const noexcept { return satisfied_; }

 private:
  // The token is read first, so a cancelled wait never calls its predicate
  // again (it often reads objects that cancellation was about).
  bool Over() {
    if (token_.IsCancellationRequested()) return true;
    satisfied_ = static_cast<bool>(predicate_());
    return satisfied_;
  }
  static bool Test(void* self) { return static_cast<CancellableUntilAwaiter*>(self)->Over(); }
  F predicate_;
  CancellationToken token_;
  bool satisfied_ = false;
};
}  // namespace detail

/// Waits until the predicate returns true (tested at once, then once per frame).
template <class F>
requires std::is_invocable_r_v < bool, std::decay_t<F>
& > auto WaitUntil(F&& predicate) {
  return detail::PredicateAwaiter<std::decay_t<F>, false>(std::forward<F>(predicate));
}

/// Waits until the predicate holds or the token is cancelled; `co_await`
/// gives true when the predicate held and false when cancelled (no exception).
template <class F>
requires std::is_invocable_r_v < bool, std::decay_t<F>
& > auto WaitUntil(F&& predicate, CancellationToken token) {
  return detail::CancellableUntilAwaiter<std::decay_t<F>>(std::forward<F>(predicate), std::move(token));
}

/// Waits while the predicate returns true (tested at once, then once per frame).
template <class F>
requires std::is_invocable_r_v < bool, std::decay_t<F>
& > auto WaitWhile(F&& predicate) {
  return detail::PredicateAwaiter<std::decay_t<F>, true>(std::forward<F>(predicate));
}

// ---- pollable waits ---------------------------------------------------------

/// Waits for a pollable item or range; T is a reference for lvalues (the
/// item must outlive the wait) and a value for temporaries.
template <class T>
class PollAwaiter {
 public:
  explicit PollAwaiter(T&& item) : item_(std::forward<T>(item)) {}
  bool await_ready() const { return IsDoneOf(item_); }
  bool IsDone() const { return IsDoneOf(item_); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().Suspend(Wait{WaitKind::Poll, 0.0, this, &Test});
  }
  void await_resume() const noexcept {}

 private:
  static bool Test(void* self) { return static_cast<PollAwaiter*>(self)->IsDone(); }
  T item_;
};

/// Waits until the item (or every item of a range) reports IsDone().
template <class T>
requires PollableAny<std::remove_cvref_t<T>> PollAwaiter<T> WaitFor(T&& item) {
  return PollAwaiter<T>(std::forward<T>(item));
}

/// Waits until every item is done: tasks, routine handles, tweens, scene
/// operations (also through shared pointers) and ranges of them.
template <class... Ts>
class WhenAllAwaiter {
 public:
  explicit WhenAllAwaiter(Ts&&... items) : items_(std::forward<Ts>(items)...) {}
  bool IsDone() const {
    return std::apply([](const auto&... item) { return (IsDoneOf(item) && ...); }, items_);
  }
  bool await_ready() const { return IsDone(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().Suspend(Wait{WaitKind::Poll, 0.0, this, &Test});
  }
  void await_resume() const noexcept {}

 private:
  static bool Test(void* self) { return static_cast<WhenAllAwaiter*>(self)->IsDone(); }
  std::tuple<Ts...> items_;
};

template <class... Ts>
requires(PollableAny<std::remove_cvref_t<Ts>>&&...) WhenAllAwaiter<Ts...> WhenAll(Ts&&... items) {
  return WhenAllAwaiter<Ts...>(std::forward<Ts>(items)...);
}

namespace detail {
template <class>
inline constexpr bool kAlwaysFalse = false;

/// What a promise's await_transform does with anything that is not its own
/// special case: awaiters pass through, pollables are polled.
template <class A>
decltype(auto) TransformAwaitable(A&& awaitable) {
  using D = std::remove_cvref_t<A>;
  if constexpr (Awaiter<D>)
    return std::forward<A>(awaitable);
  else if constexpr (PollableAny<D>)
    return PollAwaiter<A>(std::forward<A>(awaitable));
  else
    static_assert(kAlwaysFalse<A>,
                  "co_await needs a korvo wait, a task, or an object with bool IsDone() const");
}
}  // namespace detail

}  // namespace korvo
