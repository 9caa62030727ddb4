#pragma once
// Finding components across the loaded scenes of the current world.
#include <vector>

#include "engine/world/game_object.h"
#include "engine/world/scene.h"
#include "engine/world/scene_manager.h"
#include "engine/world/world.h"

namespace korvo {

/// Every component of type T on active objects of the loaded scenes (the
/// persistent scene first), depth first within a scene.
template <class T>
void FindObjectsByType(std::vector<T*>& found, bool includeInactive = false) {
  found.clear();
  World::Current().Scenes().ForEachSearchableScene([&](Scene& scene) {
    for (Transform* root : scene.Roots())
      root->GetGameObject()->GetComponentsInChildren<T>(found, includeInactive);
    return false;
  });
}
/// The same into a new list; the form above reuses the caller's list, for code that runs every frame.
template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
  std::vector<T*> found;
  FindObjectsByType(found, includeInactive);
  return found;
}

/// The first such component, or null.
template <class T>
T* FindObjectByType(bool includeInactive = false) {
  T* component = nullptr;
  World::Current().Scenes().ForEachSearchableScene([&](Scene& scene) {
    for (Transform* root : scene.Roots())
      if ((component = root->GetGameObject()->GetComponentInChildren<T>(includeInactive))) return true;
    return false;
  });
  return component;
}

}  // namespace korvo
