#pragma once
// Signal: a list of callbacks for engine notifications (scene loaded, paused,
// ...). Connecting or disconnecting inside an emit is safe: new callbacks wait
// for the next emit, removed ones are skipped at once. A callback may even
// destroy the signal's owner: the emit notices and stops. Emitting allocates
// nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvo {

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  Signal() = default;
  /// A copy (a component copied from a template) keeps the same callbacks.
  Signal(const Signal& other) : slots_(other.slots_), nextId_(other.nextId_) { Compact(); }
  Signal& operator=(const Signal& other) {
    if (this != &other) {
      slots_ = other.slots_;
      nextId_ = other.nextId_;
      holes_ = other.holes_;
      if (depth_ == 0) Compact();
    }
    return *this;
  }
  ~Signal() { *alive_ = false; }

  int Connect(Callback callback) {
    slots_.push_back({nextId_, std::make_shared<Callback>(std::move(callback))});
    return nextId_++;
  }

  void Disconnect(int id) {
    for (auto& slot : slots_) {
      if (slot.id == id) {
        slot.id = 0;
        slot.callback = nullptr;
        holes_ = true;
      }
    }
    if (depth_ == 0) Compact();
  }

  void Emit(Args... args) {
    const std::shared_ptr<bool> alive = alive_;
    const std::size_t count = slots_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
      if (slots_[i].id == 0) continue;
      // Shared so that a callback disconnecting itself stays alive while it runs.
      const std::shared_ptr<Callback> callback = slots_[i].callback;
      (*callback)(args...);
      if (!*alive) return;  // the owner went away inside the callback
    }
    if (--depth_ == 0) Compact();
  }

  std::size_t Size() const { return slots_.size(); }

 private:
  struct Slot {
    int id;
    std::shared_ptr<Callback> callback;
  };
  void Compact() {
    if (!holes_) return;
    std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
    holes_ = false;
  }

  std::vector<Slot> slots_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int nextId_ = 1;
  int depth_ = 0;
  bool holes_ = false;
};

/// Disconnects when it goes out of scope.
template <class... Args>
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Signal<Args...>& signal, typename Signal<Args...>::Callback callback)
      : signal_(&signal), id_(signal.Connect(std::move(callback))) {}
  ScopedConnection(ScopedConnection&& other) noexcept
      : signal_(std::exchange(other.signal_, nullptr)), id_(other.id_) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Reset();
      signal_ = std::exchange(other.signal_, nullptr);
      id_ = other.id_;
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Reset(); }

  void Reset() {
    if (signal_) signal_->Disconnect(id_);
    signal_ = nullptr;
  }

 private:
  Signal<Args...>* signal_ = nullptr;
  int id_ = 0;
};

}  // namespace korvo
