#pragma once
// The savables of one world in the order first seen, without duplicates.
// Entries that are engine objects are dropped once destroyed, so the list
// never hands out a dead object.
#include <vector>

#include "engine/world/object.h"
#include "engine/world/world.h"

namespace korvo::game {

class ISavable;

class SavableList : public WorldModule {
 public:
  using WorldModule::WorldModule;

  /// Adds the savable unless it is in the list.
  void Add(ISavable& savable);
  void Remove(const ISavable& savable);
  bool Contains(const ISavable& savable) const;
  /// The living savables, front to back (a copy: the list may change while they run).
  std::vector<ISavable*> Snapshot();
  /// True while the savable (an engine object, or any other object) may still be called.
  bool IsAlive(const ISavable& savable) const;
  size_t Size();

 private:
  struct Entry {
    ISavable* savable;
    RefBase alive;
    bool tracked;
  };
  void DropDead();
  std::vector<Entry> entries_;
};

}  // namespace korvo::game
