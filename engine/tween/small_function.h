#pragma once
// SmallFunction: a move-only callable that keeps small captures inline, so
// that storing a typical callback ([this], [this, index]) allocates nothing.
// Larger callables fall back to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace korvo {

template <class Signature, size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, SmallFunction> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
      SmallFunction(F&& function) {  // NOLINT: implicit like std::function
    Assign(std::forward<F>(function));
  }

  SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }

  R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (manage_) manage_(storage_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

  /// Pointer alignment keeps the object compact; over-aligned callables go to the heap.
  static constexpr size_t kAlignment = alignof(void*);
  /// True when a callable of type F is stored without a heap allocation.
  template <class F>
  static constexpr bool kStoresInline =
      sizeof(F) <= Capacity &&
      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

 private:
  using Invoke = R (*)(void*, Args&&...);
  // Moves the callable from source into destination, or destroys source when destination is null.
  using Manage = void (*)(void* source, void* destination);

  template <class F>
  void Assign(F&& function) {
    using Stored = std::decay_t<F>;
    if constexpr (kStoresInline<Stored>) {
      ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(function));
      invoke_ = [](void* storage, Args&&... args) -> R {
        return (*std::launder(static_cast<Stored*>(storage)))(std::forward<Args>(args)...);
      };
      manage_ = [](void* source, void* destination) {
        Stored* from = std::launder(static_cast<Stored*>(source));
        if (destination) ::new (destination) Stored(std::move(*from));
        from->~Stored();
      };
    } else {
      Stored* heap = new Stored(std::forward<F>(function));
      ::new (static_cast<void*>(storage_)) Stored*(heap);
      invoke_ = [](void* storage, Args&&... args) -> R {
        return (**static_cast<Stored**>(storage))(std::forward<Args>(args)...);
      };
      manage_ = [](void* source, void* destination) {
        Stored** from = static_cast<Stored**>(source);
        if (destination) {
          ::new (destination) Stored*(*from);
        } else {
          delete *from;
        }
      };
    }
  }

  void MoveFrom(SmallFunction& other) noexcept {
    if (!other.invoke_) return;
    other.manage_(other.storage_, storage_);
    invoke_ = std::exchange(other.invoke_, nullptr);
    manage_ = std::exchange(other.manage_, nullptr);
  }

  Invoke invoke_ = nullptr;
  Manage manage_ = nullptr;
  alignas(kAlignment) mutable unsigned char storage_[Capacity];
};

}  // namespace korvo
