#pragma once
// Copies a window template for WindowSystem and PopUpSystem.
#include <vector>

#include "engine/world/transform.h"
#include "game/ui/base_window.h"

namespace korvo::game {

/// Copies the template's object (under parent keeping its local layout, or
/// at the top level) and returns the copy's counterpart of `prefab`, drawn
/// last among its siblings. Null when the copy carries no such window; the
/// useless copy is then destroyed.
BaseWindow* CopyWindow(const BaseWindow& prefab, Transform* parent);

/// The first template of the list that is a T, or null.
template <class T, class Base>
T* FindPrefab(const std::vector<Ref<Base>>& prefabs) {
  for (const Ref<Base>& candidate : prefabs)
    if (T* typed = dynamic_cast<T*>(candidate.Get())) return typed;
  return nullptr;
}

}  // namespace korvo::game
