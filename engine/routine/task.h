#pragma once
// Asynchronous tasks: C++20 coroutines returning Task<T> (Task<> for no
// value). A task starts at once, runs until its first co_await, and is then
// resumed by the frame loop in the Tasks phase (or at the end of the frame).
//
//   korvo::Task<Texture*> Render(Ref<Camera> camera) {
//     co_await korvo::NextFrame();
//     co_await korvo::Delay(0.5);                    // scaled; TimeMode::Real for real time
//     bool ok = co_await korvo::WaitUntil(ready, token);  // false: cancelled
//     co_await korvo::WhenAll(tweenA, tweenB, otherTask);
//     int n = co_await CountAsync();                 // another task: resumes when it ends
//     co_return texture;
//   }
//
// Fire and forget is fine: the frame is freed when the task ends, whether or
// not a Task object still refers to it. An exception escaping a task goes to
// the task awaiting it (rethrown from co_await); with nobody awaiting, it is
// logged at Exception level and the frame loop goes on. See docs/routines.md.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/routine/frame_pool.h"
#include "engine/routine/wait.h"

namespace korvo {

template <class T = void>
class Task;
class TaskScheduler;

namespace detail {

struct TaskStateBase {
  std::coroutine_handle<> continuation;  // the task awaiting this one, if any
  std::exception_ptr exception;
  bool done = false;
  bool abandoned = false;  // its world ended before the task did
};
template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

/// Hands a task's wait to its world's task scheduler; `scheduler` caches it
/// (null: look up the current world's, once per task).
void SuspendTask(TaskScheduler*& scheduler, std::coroutine_handle<> task, const Wait& wait);
/// Logs an exception that ended a task nobody was awaiting.
void LogTaskException(const std::exception_ptr& error) noexcept;

template <class T>
class TaskResult {
 public:
  template <class U = T>
  requires std::is_convertible_v<U&&, T>
  void return_value(U&& value) { state_->value.emplace(std::forward<U>(value)); }

 protected:
  std::shared_ptr<TaskState<T>> state_ = std::allocate_shared<TaskState<T>>(FrameAllocator<TaskState<T>>{});
};

template <>
class TaskResult<void> {
 public:
  void return_void() const noexcept {}

 protected:
  std::shared_ptr<TaskState<void>> state_ =
      std::allocate_shared<TaskState<void>>(FrameAllocator<TaskState<void>>{});
};

/// Awaits a task: resumes when it ends and gives its value (or rethrows).
template <class T, bool kMoveResult>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
  bool await_ready() const noexcept { return !state_ || state_->done; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) {
    if (!state_->continuation)
      state_->continuation = handle;
    else  // somebody awaits it already: poll instead
      handle.promise().Suspend(Wait{WaitKind::Poll, 0.0, state_.get(), &IsOver});
  }
  T await_resume() {
    if (!state_) {
      if constexpr (std::is_void_v<T>)
        return;
      else
        throw std::logic_error("awaited an empty task");
    }
    if (state_->exception) std::rethrow_exception(state_->exception);
    if constexpr (!std::is_void_v<T>) {
      if (!state_->value) throw std::logic_error("awaited a task that ended without a value");
      if constexpr (kMoveResult)
        return std::move(*state_->value);
      else
        return *state_->value;
    }
  }

 private:
  static bool IsOver(void* state) { return static_cast<TaskStateBase*>(state)->done; }
  std::shared_ptr<TaskState<T>> state_;
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

template <class T>
class TaskPromise : public TaskResult<T>, public PooledFrame {
 public:
  TaskPromise() = default;
  TaskPromise(const TaskPromise&) = delete;
  TaskPromise& operator=(const TaskPromise&) = delete;
  ~TaskPromise() {
    // Destroyed before its end (its world went away): whoever awaits it
    // can never resume, so it goes too.
    auto& state = *this->state_;
    if (state.done) return;
    state.done = true;
    state.abandoned = true;
    if (std::coroutine_handle<> waiting = std::exchange(state.continuation, {})) waiting.destroy();
  }

  Task<T> get_return_object() noexcept;
  std::suspend_never initial_suspend() const noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> handle) noexcept {
      std::shared_ptr<TaskState<T>> state = handle.promise().state_;  // outlives the frame
      state->done = true;
      std::coroutine_handle<> next = std::exchange(state->continuation, {});
      if (state->exception && !next) LogTaskException(state->exception);
      handle.destroy();
      if (next) return next;
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { this->state_->exception = std::current_exception(); }

  void Suspend(const Wait& wait) {
    SuspendTask(scheduler_, std::coroutine_handle<TaskPromise>::from_promise(*this), wait);
  }

  template <class A>
  decltype(auto) await_transform(A&& awaitable) {
    using D = std::remove_cvref_t<A>;
    if constexpr (IsTask<D>::value)
      return TaskAwaiter<typename D::ValueType, !std::is_lvalue_reference_v<A>>(awaitable.state_);
    else
      return TransformAwaitable(std::forward<A>(awaitable));
  }

 private:
  TaskScheduler* scheduler_ = nullptr;
};

}  // namespace detail

/// A handle to a task's outcome; copies share it. A default Task is empty
/// (and counts as done).
template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using ValueType = T;

  Task() = default;

  /// The polling contract: true once the task has ended (value, exception or abandoned).
  bool IsDone() const { return !state_ || state_->done; }
  /// True when an exception ended the task.
  bool IsFaulted() const { return state_ && state_->exception != nullptr; }
  /// The value once the task has ended with one; null before, after a failure, or when empty.
  const T* Result() const requires(!std::is_void_v<T>) {
    return state_ && state_->value ? &*state_->value : nullptr;
  }
  explicit operator bool() const { return state_ != nullptr; }

 private:
  friend class detail::TaskPromise<T>;
  template <class>
  friend class detail::TaskPromise;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(this->state_);
}

}  // namespace korvo
