#pragma once
// An ordered list of components that tolerates changes while it is walked:
// removal leaves a hole (filled in after the walk), additions during a walk
// wait for the next one. Each component remembers its slot, so add and remove
// are O(1) and a steady frame allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/world/component.h"

namespace korvo {

class ComponentList {
 public:
  /// Which of a component's slots this list uses (0..2).
  explicit ComponentList(int slotIndex) : slotIndex_(slotIndex) {}

  void Add(Component* component);
  void Remove(Component* component);
  bool Contains(const Component* component) const { return component->listSlot_[slotIndex_] >= 0; }
  size_t Size() const { return items_.size(); }
  void Reserve(size_t count) { items_.reserve(count); }

  template <class F>
  void ForEach(F&& function) {
    const size_t count = items_.size();
    ++walking_;
    for (size_t i = 0; i < count; ++i) {
      // Components live apart on the heap; fetching a few ahead hides the misses.
      if (i + kPrefetchDistance < count) __builtin_prefetch(items_[i + kPrefetchDistance]);
      if (Component* component = items_[i]) function(component);
    }
    if (--walking_ == 0 && holes_ > 0) Compact();
  }

 private:
  void Compact();
  static constexpr size_t kPrefetchDistance = 16;

  int slotIndex_;
  std::vector<Component*> items_;
  int walking_ = 0;
  size_t holes_ = 0;
};

}  // namespace korvo
