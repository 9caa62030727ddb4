/*
 * Keeps windows in the order added, purging dead entries when a new window arrives and skipping
 * them in lookups until then.
 */
#include "game/ui/window_list.h"

#include <algorithm>

namespace korvo::game {

void WindowList::Add(IWindow* window) {
  if (!window || Contains(window)) return;
  std::erase_if(entries_, [](const Entry& entry) { return !IsLive(entry); });
  // The cast finds the object whose life is watched; without one the entry counts as live until
  // removed.
  const auto* object = dynamic_cast<const Object*>(window);
  entries_.push_back({window, RefBase(object), object != nullptr});
}

void WindowList::Remove(IWindow* window) {
  // Matches by address alone, so a dead entry with that address goes too.
  std::erase_if(entries_, [window](const Entry& entry) { return entry.window == window; });
}

bool WindowList::Contains(const IWindow* window) const {
  // A dead entry may share an address with a new window: only live ones count.
  return std::any_of(entries_.begin(), entries_.end(),
                     [window](const Entry& entry) { return entry.window == window && IsLive(entry); });
}

std::vector<IWindow*> WindowList::Live() const {
  std::vector<IWindow*> live;
  live.reserve(entries_.size());
  for (const Entry& entry : entries_)
    if (IsLive(entry)) live.push_back(entry.window);
  return live;
}

}  // namespace korvo::game
