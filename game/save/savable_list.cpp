/*
 * Keeps savables in a vector in registration order and matches them by address. Add, Snapshot and
 * Size first sweep out entries whose engine object is gone, while the const queries test the weak
 * reference instead.
 */
#include "game/save/savable_list.h"

#include <algorithm>

#include "game/core/system_interfaces.h"

namespace korvo::game {

void SavableList::Add(ISavable& savable) {
  DropDead();
  if (Contains(savable)) return;
  // The cast decides whether lifetime can be followed: a savable that is no engine Object is
  // stored untracked and counts as living until Remove is called.
  const auto* object = dynamic_cast<const Object*>(&savable);
  entries_.push_back({&savable, RefBase(object), object != nullptr});
}

void SavableList::Remove(const ISavable& savable) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.savable == &savable; });
}

bool SavableList::Contains(const ISavable& savable) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.savable == &savable && (!entry.tracked || entry.alive.IsAlive());
  });
}

bool SavableList::IsAlive(const ISavable& savable) const { return Contains(savable); }

void SavableList::DropDead() {
  std::erase_if(entries_, [](const Entry& entry) { return entry.tracked && !entry.alive.IsAlive(); });
}

std::vector<ISavable*> SavableList::Snapshot() {
  DropDead();
  std::vector<ISavable*> living;
  living.reserve(entries_.size());
  for (const Entry& entry : entries_) living.push_back(entry.savable);
  return living;
}

size_t SavableList::Size() {
  DropDead();
  return entries_.size();
}

}  // namespace korvo::game
