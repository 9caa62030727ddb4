/*
 * Keeps items in the order they were added, with each component's slot equal to its index. Removal
 * leaves nulls that Compact later squeezes out.
 */
#include "engine/world/component_list.h"

#include "engine/core/log.h"

namespace korvo {

void ComponentList::Add(Component* component) {
  if (Contains(component)) return;
  // Indices must hold still during a walk, so holes are closed only outside one.
  if (walking_ == 0 && holes_ > 0) Compact();
  component->listSlot_[slotIndex_] = static_cast<int32_t>(items_.size());
  items_.push_back(component);
}

void ComponentList::Remove(Component* component) {
  const int32_t slot = component->listSlot_[slotIndex_];
  if (slot < 0) return;
  items_[static_cast<size_t>(slot)] = nullptr;
  component->listSlot_[slotIndex_] = -1;
  ++holes_;  // filled after the next walk
}

void ComponentList::Compact() {
  // Moving entries under a walk would make it skip or repeat components.
  if (!Log::Assert(walking_ == 0, "ComponentList compacted during a walk; kept as it is")) return;
  size_t write = 0;
  for (size_t read = 0; read < items_.size(); ++read) {
    if (Component* component = items_[read]) {
      // The recorded slot moves with the entry: in {A, null, C}, C goes from slot 2 to 1.
      component->listSlot_[slotIndex_] = static_cast<int32_t>(write);
      items_[write++] = component;
    }
  }
  items_.resize(write);
  holes_ = 0;
}

}  // namespace korvo
