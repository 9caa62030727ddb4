#pragma once
// WindowList: windows held weakly. Windows are components that may be
// destroyed at any time; an entry whose object is gone reads as absent.
#include <vector>

#include "engine/world/object.h"
#include "game/ui/i_window.h"

namespace korvo::game {

class WindowList {
 public:
  /// Appends unless the window is listed already; null is ignored.
  void Add(IWindow* window);
  void Remove(IWindow* window);
  bool Contains(const IWindow* window) const;
  void Clear() { entries_.clear(); }
  /// The live windows, in the order they were added.
  std::vector<IWindow*> Live() const;
  /// True when the predicate holds for a live window (allocates nothing).
  template <class F>
  bool AnyLive(F&& predicate) const {
    for (const Entry& entry : entries_)
      if (IsLive(entry) && predicate(*entry.window)) return true;
    return false;
  }
  /// The last live window of type T, or null.
  template <class T>
  T* Last() const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
      if (IsLive(*entry))
        if (T* typed = dynamic_cast<T*>(entry->window)) return typed;
    return nullptr;
  }

 private:
  struct Entry {
    IWindow* window;
    /// Set for windows that are engine objects (all real ones): a destroyed one reads as absent.
    RefBase alive;
    bool tracked;
  };
  static bool IsLive(const Entry& entry) { return !entry.tracked || entry.alive.IsAlive(); }
  std::vector<Entry> entries_;
};

}  // namespace korvo::game
