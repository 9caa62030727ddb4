#pragma once
// Cancellation by token: a source says "stop", tokens copied from it let
// waits and tasks notice. Cancelling is a flag, never an exception: code that
// waits with a token sees a result (WaitUntil gives false) and decides itself.
#include <memory>

namespace korvo {

namespace detail {
struct CancellationState {
  bool cancelled = false;
};
}  // namespace detail

/// A read-only view of a source's flag; a default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  /// A token that is never cancelled.
  static CancellationToken None() { return {}; }
  bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  /// False for a token without a source (it can never be cancelled).
  bool CanBeCanceled() const { return state_ != nullptr; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const detail::CancellationState> state)
      : state_(std::move(state)) {}
  std::shared_ptr<const detail::CancellationState> state_;
};

/// Owns the flag. Tokens keep it alive, so a token outliving its source stays valid.
class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}
  /// Cancelling twice is harmless.
  void Cancel() { state_->cancelled = true; }
  bool IsCancellationRequested() const { return state_->cancelled; }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace korvo
