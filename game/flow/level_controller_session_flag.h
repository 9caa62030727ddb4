#pragma once
// SessionFirstOpenFlag<T>: "is this the first load of the run" for the level
// data class T. It reads as true until cleared and is kept per world, so
// every run (and every test world in one process) starts with it set,
// whereas a process-wide static would leak from one world into the next.
#include <typeindex>
#include <typeinfo>

namespace korvo::game {

namespace session_flags {
/// True unless the flag of `type` was cleared in the current world (true without a world).
bool IsSet(const std::type_info& type);
/// Sets or clears the flag of `type` in the current world (nothing without a world).
void Set(const std::type_info& type, bool value);
}  // namespace session_flags

template <class T>
class SessionFirstOpenFlag {
 public:
  operator bool() const { return session_flags::IsSet(typeid(T)); }
  SessionFirstOpenFlag& operator=(bool value) {
    session_flags::Set(typeid(T), value);
    return *this;
  }
};

}  // namespace korvo::game
