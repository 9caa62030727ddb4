#pragma once
// Signal: a list of callbacks for engine notifications (scene loaded, paused,
// ...). Connect returns a Connection that disconnects when it is destroyed or
// reset; it holds the signal weakly, so it may outlive it. ConnectPermanently
// adds a callback for the signal's whole life (authored button actions).
// Connecting or disconnecting inside an emit is safe: new callbacks wait for
// the next emit, removed ones are skipped at once. A callback may even destroy
// the signal's owner: the emit notices and stops. Emitting allocates nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvo {

namespace detail {
/// What a connection reaches its signal through; the signal clears it when it goes.
struct SignalLink {
  void* signal = nullptr;
  void (*disconnect)(void* signal, int id) = nullptr;
};
}  // namespace detail

/// One callback's place in a signal; disconnects it when destroyed or reset.
/// Movable. A copy is an empty connection: a component copied from a template
/// connects again itself and never releases the original's callback.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalLink> link, int id) : link_(std::move(link)), id_(id) {}
  Connection(Connection&& other) noexcept : link_(std::move(other.link_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      link_ = std::move(other.link_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) noexcept {}
  Connection& operator=(const Connection& other) noexcept {
    if (this != &other) Reset();
    return *this;
  }
  ~Connection() { Reset(); }

  /// Disconnects the callback (nothing when the signal is gone or this is empty).
  void Reset() {
    if (id_ != 0) {
      if (const std::shared_ptr<detail::SignalLink> link = link_.lock(); link && link->signal)
        link->disconnect(link->signal, id_);
    }
    link_.reset();
    id_ = 0;
  }
  /// True while the callback is in a living signal.
  bool Connected() const {
    const std::shared_ptr<detail::SignalLink> link = link_.lock();
    return id_ != 0 && link && link->signal;
  }

 private:
  std::weak_ptr<detail::SignalLink> link_;
  int id_ = 0;
};

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  Signal() = default;
  /// A copy (a component copied from a template) keeps the permanent callbacks;
  /// the ones owned by a Connection stay with the original.
  Signal(const Signal& other) : nextId_(other.nextId_) { CopyPermanent(other); }
  Signal& operator=(const Signal& other) {
    if (this != &other) {
      // Connections to the replaced callbacks must not reach the new ones.
      Relink();
      slots_.clear();
      holes_ = false;
      depth_ = 0;  // an emit running on the replaced callbacks stops at once
      nextId_ = other.nextId_;
      CopyPermanent(other);
    }
    return *this;
  }
  ~Signal() { link_->signal = nullptr; }

  /// Connects until the returned connection is destroyed or reset.
  [[nodiscard]] Connection Connect(Callback callback) {
    return Connection(link_, Add(std::move(callback), false));
  }
  /// Connects for the signal's life; copies of the signal keep the callback.
  void ConnectPermanently(Callback callback) { Add(std::move(callback), true); }

  void Emit(Args... args) {
    const std::shared_ptr<detail::SignalLink> link = link_;
    const std::size_t count = slots_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
      if (slots_[i].id == 0) continue;
      // Shared so that a callback disconnecting itself stays alive while it runs.
      const std::shared_ptr<Callback> callback = slots_[i].callback;
      (*callback)(args...);
      if (link->signal != this) return;  // the owner went away (or replaced us) inside the callback
    }
    if (--depth_ == 0) Compact();
  }

  std::size_t Size() const { return slots_.size(); }

 private:
  struct Slot {
    int id;
    std::shared_ptr<Callback> callback;
    bool permanent;
  };
  static std::shared_ptr<detail::SignalLink> MakeLink(Signal* signal) {
    auto link = std::make_shared<detail::SignalLink>();
    link->signal = signal;
    link->disconnect = [](void* target, int id) { static_cast<Signal*>(target)->Disconnect(id); };
    return link;
  }
  int Add(Callback callback, bool permanent) {
    slots_.push_back({nextId_, std::make_shared<Callback>(std::move(callback)), permanent});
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
  void CopyPermanent(const Signal& other) {
    for (const Slot& slot : other.slots_)
      if (slot.id != 0 && slot.permanent) slots_.push_back(slot);
  }
  void Relink() {
    link_->signal = nullptr;
    link_ = MakeLink(this);
  }
  void Compact() {
    if (!holes_) return;
    std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
    holes_ = false;
  }

  std::vector<Slot> slots_;
  std::shared_ptr<detail::SignalLink> link_ = MakeLink(this);
  int nextId_ = 1;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace korvo
