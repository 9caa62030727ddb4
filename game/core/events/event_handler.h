#pragma once
// EventHandler<E>: one registered callback, a (target object, member function)
// pair. Two handlers are equal when both the target and the method are the
// same; that equality decides duplicates and removal.
//
// A method bound at run time (Bind) is called through a per-class thunk and
// then through the member function pointer: two indirect calls. A method named
// at compile time (Bind<&T::Method>) gets a thunk of its own that calls it
// directly: one indirect call per handler. Both forms of one pair are equal.
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/world/object.h"

namespace korvo::game {

namespace detail {
/// The class and the record type of a handler method `void (M::*)(const E&)`.
template <class P>
struct HandlerMethod;
template <class M, class E>
struct HandlerMethod<void (M::*)(const E&)> {
  using Class = M;
  using Record = E;
};
}  // namespace detail

template <class E>
class EventHandler {
 public:
  using Invoke = void (*)(const EventHandler& handler, const E& record);

  EventHandler() = default;

  /// Binds a member function of M on target (T derives from M).
  template <class T, class M>
  requires std::is_base_of_v<M, T>
  static EventHandler Bind(T* target, void (M::*method)(const E&)) {
    using Method = void (M::*)(const E&);
    static_assert(sizeof(Method) <= kMethodBytes, "member function pointer larger than expected");
    EventHandler handler;
    M* base = target;
    handler.target_ = base;
    handler.invoke_ = &Call<M>;
    std::memcpy(handler.method_, &method, sizeof(Method));
    // Engine objects are watched through their alive token, so a handler whose
    // object died without unregistering is skipped instead of called.
    if constexpr (std::is_base_of_v<Object, T>) {
      const Object* object = target;
      handler.watch_ = RefBase(object);
      handler.token_ = object->Token();
    }
    return handler;
  }

  /// Binds the member function named at compile time: the call through the handler is direct.
  template <auto Method, class T>
  static EventHandler Bind(T* target) {
    using M = typename detail::HandlerMethod<decltype(Method)>::Class;
    EventHandler handler = Bind(target, Method);
    handler.invoke_ = &CallDirect<M, Method>;
    return handler;
  }

  bool operator==(const EventHandler& other) const {
    // The thunk is left out: it tells the two forms of binding apart, not handlers.
    return target_ == other.target_ && std::memcmp(method_, other.method_, kMethodBytes) == 0;
  }

  /// False once removed during a dispatch (a hole the walk skips).
  bool IsLive() const { return invoke_ != nullptr; }
  void Clear() {
    invoke_ = nullptr;
    watch_.Reset();
    token_ = nullptr;
  }
  void* Target() const { return target_; }
  /// True when the target is an engine object that has been destroyed.
  bool TargetDestroyed() const { return token_ && !token_->object; }
  void operator()(const E& record) const { invoke_(*this, record); }

 private:
  static constexpr size_t kMethodBytes = 2 * sizeof(void*);

  template <class M>
  static void Call(const EventHandler& handler, const E& record) {
    using Method = void (M::*)(const E&);
    Method method;
    std::memcpy(&method, handler.method_, sizeof(Method));
    (static_cast<M*>(handler.target_)->*method)(record);
  }
  template <class M, auto Method>
  static void CallDirect(const EventHandler& handler, const E& record) {
    (static_cast<M*>(handler.target_)->*Method)(record);
  }

  void* target_ = nullptr;
  Invoke invoke_ = nullptr;
  alignas(void*) unsigned char method_[kMethodBytes] = {};
  // Engine objects only: the reference keeps the token alive, the raw token is
  // what the walk reads.
  AliveToken* token_ = nullptr;
  RefBase watch_;
};

}  // namespace korvo::game
